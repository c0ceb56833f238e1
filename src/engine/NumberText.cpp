#include "NumberText.h"

#include <cmath>
#include <cstdio>

namespace pf {

std::string NumberText::whole(double v) {
    if (!std::isfinite(v)) {
        return "0";
    }
    // DBL_MAX has 309 digits; "+ 0.0" turns -0 into 0.
    char digits[320];
    std::snprintf(digits, sizeof digits, "%.0f", std::floor(v) + 0.0);
    return digits;
}

std::string NumberText::abbreviated(double v) {
    const std::string full = whole(v);
    const bool negative = full[0] == '-';
    const std::string digits = negative ? full.substr(1) : full;
    const std::size_t n = digits.size();
    if (n <= 3) {
        return full;
    }
    // Cut from the exact digits rather than divided: no rounding can lift 999999 to "1000K".
    static const char* const kSuffixes[] = {"K", "M", "B", "T"};
    const std::size_t group = (n - 1) / 3;  // powers of a thousand
    const bool named = group <= sizeof kSuffixes / sizeof kSuffixes[0];
    const std::size_t lead = named ? n - 3 * group : 1;  // digits before the point
    std::string text = negative ? "-" : "";
    text += digits.substr(0, lead);
    std::string fraction = digits.substr(lead, 3 - lead);
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    if (named) {
        text += kSuffixes[group - 1];
    } else {
        text += 'e';
        text += std::to_string(n - 1);
    }
    return text;
}

}  // namespace pf
