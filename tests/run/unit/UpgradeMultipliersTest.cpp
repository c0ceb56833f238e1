/*
 * Feeds maps of upgrade levels to UpgradeMultipliers::fromLevels and compares the four numbers it
 * derives with a table. Absent levels count as 0, fractions are cut off, and out-of-range levels
 * are held to the nearest end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "run/UpgradeMultipliers.h"

namespace pf::test {
namespace {

TEST(UpgradeMultipliers, LevelsGiveTheGainLiftAndGravity) {
    // NaN fails every ordered comparison, so a plain range check can let it through; it gets a row
    // of its own.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::map<std::string, double> levels;
        double gain, lift1, lift2, gravity;
    };
    // The rows fit straight lines: gain is 1 + 0.5 per level of upgrade_1 up to 10, so 3.9 becomes
    // 3 and gives 2.5. Level 20 of upgrade_2_CURR gives 1 + 20 × 0.027 = 1.54 and 1 + 20 × 0.0125
    // = 1.25. Level 10 of upgrade_3_CURR multiplies both lifts by 1.2625 and raises gravity to 600
    // + 10 × 45 = 1050.
    const Case cases[] = {
        {"all absent", {}, 1.0, 1.0, 1.0, 600.0},
        {"the record's defaults",
         {{"upgrade_1", 10}, {"upgrade_2_CURR", 0}, {"upgrade_3_CURR", 0}},
         6.0,
         1.0,
         1.0,
         600.0},
        {"full lift, no drop", {{"upgrade_2_CURR", 40}}, 1.0, 2.08, 1.5, 600.0},
        {"55 counts as 40", {{"upgrade_2_CURR", 55}}, 1.0, 2.08, 1.5, 600.0},
        {"negative counts as 0", {{"upgrade_2_CURR", -7}, {"upgrade_1", -2}}, 1.0, 1.0, 1.0, 600.0},
        {"cut toward zero",
         {{"upgrade_1", 3.9}, {"upgrade_2_CURR", 20.99}},
         2.5,
         1.54,
         1.25,
         600.0},
        {"drop without lift", {{"upgrade_3_CURR", 40}}, 1.0, 2.05, 2.05, 2400.0},
        {"drop above the top",
         {{"upgrade_3_CURR", 99}, {"upgrade_1", 30}},
         6.0,
         2.05,
         2.05,
         2400.0},
        {"both full",
         {{"upgrade_2_CURR", 40}, {"upgrade_3_CURR", 40}},
         1.0,
         2.08 * 2.05,
         1.5 * 2.05,
         2400.0},
        {"drop 10", {{"upgrade_2_CURR", 0}, {"upgrade_3_CURR", 10}}, 1.0, 1.2625, 1.2625, 1050.0},
        {"not a number counts as 0",
         {{"upgrade_2_CURR", nan}, {"upgrade_3_CURR", nan}},
         1.0,
         1.0,
         1.0,
         600.0},
    };
    for (const Case& c : cases) {
        const auto m = UpgradeMultipliers::fromLevels(c.levels);
        EXPECT_NEAR(m.boobsGain, c.gain, 1e-12) << c.what;
        EXPECT_NEAR(m.lift1, c.lift1, 1e-12) << c.what;
        EXPECT_NEAR(m.lift2, c.lift2, 1e-12) << c.what;
        EXPECT_NEAR(m.gravity, c.gravity, 1e-12) << c.what;
    }
}

}  // namespace
}  // namespace pf::test
