/*
 * Checks the two halves of the distance display: turning a horizontal position into metres, and
 * turning metres into text. The first rounds to hundredths and the second prints at most two
 * decimals without trailing zeros, so the text test also feeds it values that did not come from
 * the first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "run/Distance.h"

namespace pf::test {
namespace {

TEST(Distance, MetresAreHundredthsOfSeventeenPointsRoundedHalfUpAndNeverNegative) {
    struct Case {
        double x, metres;
    };
    // 2.125 / 17 is exactly 0.125 and goes up to 0.13, while 2.1249 / 17 falls just short and
    // gives 0.12. Negative and NaN positions count as 0.
    const Case cases[] = {
        {0.0, 0.0},          {-50.0, 0.0},
        {17.0, 1.0},         {212.5, 12.5},
        {2098.99, 123.47},   {2.125, 0.13},
        {2.1249, 0.12},      {-0.08, 0.0},
        {170000.0, 10000.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Distance::metres(c.x), c.metres) << c.x;
    }
}

TEST(Distance, TheTextIsTheShortestDecimalFormWithMetres) {
    struct Case {
        double metres;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0 m"},
        {12.5, "12.5 m"},
        {123.47, "123.47 m"},
        {1.0, "1 m"},
        {0.1, "0.1 m"},
        {0.05, "0.05 m"},
        {100.0, "100 m"},
        {10.2, "10.2 m"},
        {1234567.89, "1234567.89 m"},
        {Distance::metres(2.125), "0.13 m"},
        // Not whole hundredths: rounded as printf rounds the value held.
        {0.125, "0.12 m"},
        {0.005, "0.01 m"},
        {0.015, "0.01 m"},
        {2.675, "2.67 m"},
        {1.005, "1 m"},
        {0.999, "1 m"},
        {-0.0, "0 m"},
        {-1.5, "-1.5 m"},
        {1e15, "1000000000000000 m"},
        {std::numeric_limits<double>::infinity(), "0 m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Distance::text(c.metres), c.text) << c.metres;
    }
}

TEST(Distance, TheTextOfEveryDistanceFlownMatchesPrintfsTwoDecimals) {
    const auto printed = [](double metres) {
        // Large enough for any finite double: the greatest has 309 digits before the point.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.2f", metres);
        std::string s(buf);
        // The point stops the loop, so "100.00" becomes "100." and then "100", keeping the zeros
        // that belong to the number.
        while (s.back() == '0') {
            s.pop_back();
        }
        if (s.back() == '.') {
            s.pop_back();
        }
        return s + " m";
    };
    // Every hundredth of the first 20 km, then distances far beyond any run.
    for (int k = 0; k <= 2'000'000; ++k) {
        const double m = k / 100.0;
        ASSERT_EQ(Distance::text(m), printed(m)) << k;
    }
    for (double x = 17.0; x < 1e14; x = x * 1.37 + 0.29) {
        const double m = Distance::metres(x);
        ASSERT_EQ(Distance::text(m), printed(m)) << x;
    }
}

}  // namespace
}  // namespace pf::test
