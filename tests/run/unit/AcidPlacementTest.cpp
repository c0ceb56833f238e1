/*
 * Checks how a run theme turns a floor's centre and thickness into the height of the acid's
 * centre. With hovering left unset the height is fixed by the floor; with it set, the theme draws
 * a whole number from a range that moves with the floor, which the second test samples from a
 * fixed seed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Random.h"
#include "run/RunTheme.h"

namespace pf::test {
namespace {

RunTheme stage() {
    RunTheme t{"bg_stage", "screenBg_bg"};
    t.acidWidth = 76.0f;
    t.acidHeight = 16.0f;
    t.acidHovers = true;
    return t;
}

TEST(AcidPlacementTest, StandingAcidAlwaysLiesThirtySixAboveTheFloorCentre) {
    Random r(1);
    const RunTheme standing{"bg_normal", "bg1_1"};
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(standing.acidY(315.0f, 10.0f, r), 279.0f);
    }
}

TEST(AcidPlacementTest, HoveringAcidFloatsOneToFortySixUnitsAboveTheFloorTop) {
    struct Case {
        float floorY;
        float lowest;  ///< centre y at the top of its range
        float highest;
    };
    // A floor centred at 300 and 10 thick has its top at 295. Acid 16 tall centred at 286 ends at
    // 294, a gap of 1; centred at 241 it ends at 249, a gap of 46.
    for (const Case c : {Case{300.0f, 241.0f, 286.0f}, Case{315.0f, 256.0f, 301.0f}}) {
        Random r(9);
        const RunTheme t = stage();
        float seenLow = 1e9f;
        float seenHigh = -1e9f;
        for (int i = 0; i < 5000; ++i) {
            const float y = t.acidY(c.floorY, 10.0f, r);
            ASSERT_EQ(y, std::floor(y));                       // a whole number
            const float gap = (c.floorY - 5.0f) - (y + 8.0f);  // floor top to acid bottom
            ASSERT_GE(gap, 1.0f);
            ASSERT_LE(gap, 46.0f);
            seenLow = std::min(seenLow, y);
            seenHigh = std::max(seenHigh, y);
        }
        EXPECT_EQ(seenLow, c.lowest);
        EXPECT_EQ(seenHigh, c.highest);
    }
}

}  // namespace
}  // namespace pf::test
