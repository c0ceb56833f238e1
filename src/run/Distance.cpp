#include "Distance.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pf {

double Distance::metres(double heroX) {
    if (!std::isfinite(heroX)) {
        return 0.0;
    }
    const double m = std::floor(heroX / METER_IN_PIXELS * 100.0 + 0.5) / 100.0;
    return m > 0.0 ? m : 0.0;
}

std::string Distance::text(double metres) {
    if (!std::isfinite(metres)) {
        metres = 0.0;
    }
    // The score bar shows this several times a second. A distance of whole hundredths (all that
    // metres() gives) is written digit by digit: it lies far nearer its hundredth than to a
    // rounding boundary, so "%.2f" would give the same digits. Anything else goes to printf.
    const double hundredths = metres * 100.0;
    const double whole = std::nearbyint(hundredths);
    if (metres >= 0.0 && metres < 1e12 && std::fabs(hundredths - whole) < 0.25) {
        const auto k = static_cast<unsigned long long>(whole);
        char buf[32];
        char* p = std::to_chars(buf, buf + sizeof buf, k / 100).ptr;
        if (const auto fraction = static_cast<unsigned>(k % 100); fraction != 0) {
            *p++ = '.';
            *p++ = static_cast<char>('0' + fraction / 10);
            if (fraction % 10 != 0) {
                *p++ = static_cast<char>('0' + fraction % 10);
            }
        }
        *p++ = ' ';
        *p++ = 'm';
        return std::string(buf, p);
    }
    // Room for the widest double printed in full.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.2f", metres);
    std::string s(buf);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') {
            s.pop_back();
        }
        if (s.back() == '.') {
            s.pop_back();
        }
    }
    if (s == "-0") {
        s = "0";
    }
    return s + " m";
}

}  // namespace pf
