/*
 * Checks two ways of writing a double as text: whole() gives the floored value with all its
 * digits, and abbreviated() cuts the floored value to three leading digits with a letter or an
 * exponent. Both tests walk a table of values and expected texts, and print the value on a
 * mismatch so that the failing row can be found.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "engine/NumberText.h"

namespace pf {
namespace {

TEST(NumberTextTest, WritesTheWholeNumberBelowAValueWithoutNarrowingIt) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {123.9, "123"},
        {0.0, "0"},
        {-0.0, "0"},
        {-0.5, "-1"},
        {2147483648.0, "2147483648"},  // one past a 32-bit int
        {-2147483649.0, "-2147483649"},
        {9007199254740993.0, "9007199254740992"},  // the nearest double
        {1e20, "100000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::whole(c.value), c.text) << c.value;
    }
    // DBL_MAX is about 1.797e308, so its whole part has 309 digits, and the negative needs one
    // more character for the minus sign.
    const std::string max = NumberText::whole(DBL_MAX);
    EXPECT_EQ(max.size(), 309u);
    EXPECT_EQ(max.substr(0, 6), "179769");
    EXPECT_EQ(NumberText::whole(-DBL_MAX).size(), 310u);
}

TEST(NumberTextTest, ShortensLargeNumbersToThreeDigitsCutNotRounded) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {999.99, "999"},
        {1000, "1K"},
        {1200, "1.2K"},
        {1239, "1.23K"},
        {99999, "99.9K"},
        {999999, "999K"},  // never "1000K" or "1M"
        {1000000, "1M"},
        {2150000000, "2.15B"},
        {999999999999999, "999T"},
        {1e15, "1e15"},
        {1.5e15, "1.5e15"},
        {1e300, "1e300"},
        {-1239.5, "-1.24K"},  // floor(-1239.5) is -1240
        {-DBL_MAX, "-1.79e308"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::abbreviated(c.value), c.text) << c.value;
        // Nine characters is the longest row, "-1.79e308": the sign, three digits, the point, the
        // e and a three-digit exponent.
        EXPECT_LE(NumberText::abbreviated(c.value).size(), 9u) << c.value;
    }
}

}  // namespace
}  // namespace pf
