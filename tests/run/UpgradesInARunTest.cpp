#include <gtest/gtest.h>

#include "RunFixture.h"

namespace pf::test {
namespace {

using UpgradesInARun = RunFixture;

TEST_F(UpgradesInARun, TheRunReadsTheLevelsInUseFromTheStoreAndSetsGravity) {
    // The top-level levels in use replace the map's, and the world falls faster.
    startRun({{"upgradesData", {{"upgrade_1", 4}, {"upgrade_2_CURR", 2}, {"upgrade_3_CURR", 1}}},
              {"upgrade_2_CURR", 40},
              {"upgrade_3_CURR", 40}});
    const auto m = figures()["multipliers"];
    EXPECT_NEAR(m["boobsGain"].get<double>(), 3.0, 1e-9);
    EXPECT_NEAR(m["lift1"].get<double>(), 2.08 * 2.05, 1e-9);
    EXPECT_NEAR(m["lift2"].get<double>(), 1.5 * 2.05, 1e-9);
    EXPECT_NEAR(m["gravity"].get<double>(), 2400.0, 1e-9);
    EXPECT_NEAR(harness->engine().state()->physics()->gravity().y, 2400.0f, 0.01f);
    expectNothingMissing();
}

}  // namespace
}  // namespace pf::test
