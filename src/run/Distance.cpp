#include "Distance.h"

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
    char buf[64];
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
