#include <gtest/gtest.h>

#include <limits>

#include "run/Distance.h"

namespace pf::test {
namespace {

TEST(Distance, MetresAreHundredthsOfSeventeenPointsRoundedHalfUpAndNeverNegative) {
    struct Case {
        double x, metres;
    };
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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Distance::text(c.metres), c.text) << c.metres;
    }
}

}  // namespace
}  // namespace pf::test
