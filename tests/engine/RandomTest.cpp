/*
 * Checks the seeded generator: equal seeds give equal sequences, and both range draws accept their
 * bounds in either order, the whole-number one reaching both ends.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.h"

namespace pf {
namespace {

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    Random a(42);
    Random b(7);
    b.reseed(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.next(), b.next());
    }
}

TEST(RandomTest, WholeNumberDrawsCoverBothBoundsInEitherOrder) {
    struct Case {
        int lo;
        int hi;
    };
    for (const Case c : {Case{1, 4}, Case{4, 1}, Case{-3, -3}, Case{-2, 2}}) {
        Random r(3);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.rangeInt(c.lo, c.hi);
            ASSERT_GE(v, std::min(c.lo, c.hi));
            ASSERT_LE(v, std::max(c.lo, c.hi));
            seen.insert(v);
        }
        // Each whole number in the range must have turned up: {-2, 2} expects |2 - (-2)| + 1 = 5
        // distinct values, {-3, -3} just one.
        EXPECT_EQ(static_cast<int>(seen.size()), std::abs(c.hi - c.lo) + 1);
    }
}

TEST(RandomTest, AnUpsideDownRangeDrawsBetweenItsBounds) {
    Random r(9);
    for (int i = 0; i < 1000; ++i) {
        const double v = r.range(298.0, 12.0);
        ASSERT_GE(v, 12.0);
        ASSERT_LT(v, 298.0);
    }
}

}  // namespace
}  // namespace pf
