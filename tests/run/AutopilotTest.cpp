#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "RunFixture.h"
#include "engine/CommandLine.h"
#include "run/Autopilot.h"

namespace pf::test {
namespace {

TEST(AutopilotFlag, TheCommandLineTurnsTheAutopilotOn) {
    std::string error;
    const auto on = CommandLine::parse({"--headless", "--autopilot"}, error);
    ASSERT_TRUE(on.has_value()) << error;
    EXPECT_TRUE(on->autopilot);
    const auto off = CommandLine::parse({"--headless"}, error);
    ASSERT_TRUE(off.has_value()) << error;
    EXPECT_FALSE(off->autopilot);
    EXPECT_NE(std::string(CommandLine::usage()).find("--autopilot"), std::string::npos);
}

class AutopilotTest : public RunFixture {
  protected:
    /// Runs until the pilot has pressed play and launched the hero.
    void untilFlying() {
        for (int i = 0; i < 400 && !(run() != nullptr && run()->gameStarted()); ++i) {
            harness->frames(1);
        }
        ASSERT_NE(run(), nullptr);
        ASSERT_TRUE(run()->gameStarted());
    }
};

TEST_F(AutopilotTest, ItPressesPlayLaunchesAndKeepsTheHeroInsideTheBand) {
    start();
    Autopilot pilot(harness->engine());
    ASSERT_NO_FATAL_FAILURE(untilFlying());
    run()->holdFormations(true);  // with nothing in the way the pilot keeps to its wave
    harness->frames(120);         // the climb of the launch settles
    float low = 320.0f;
    float high = 0.0f;
    for (int i = 0; i < 1800; ++i) {
        harness->frames(1);
        nlohmann::json f = nlohmann::json::object();
        run()->dump(f);
        const float y = f["hero"]["y"];
        low = std::min(low, y);
        high = std::max(high, y);
    }
    // Clear of the ceiling (its bottom at 0) and the floor (its top at 310) by a hero's height.
    EXPECT_GT(low, 41.0f);
    EXPECT_LT(high, 310.0f - 41.0f);
    EXPECT_GT(high - low, 60.0f);  // it follows its wave, not one line
    EXPECT_GT(pilot.presses(), 20u);
    const auto d = dump();
    EXPECT_EQ(d["stateData"]["phase"], "flying");
    EXPECT_EQ(d["playing"], true);
    EXPECT_GT(d["stateData"]["musicNotes"].get<int>(), 0);
    expectNothingMissing();
}

TEST_F(AutopilotTest, ItSteersPastCellsAndAcidForAMinute) {
    start();
    Autopilot pilot(harness->engine());
    ASSERT_NO_FATAL_FAILURE(untilFlying());
    // The formations come as they would for a player; count the cells and acid that come
    // within reach.
    std::set<std::pair<float, float>> cells;
    std::set<std::pair<float, float>> acid;
    for (int i = 0; i < 3600; ++i) {
        harness->frames(1);
        if (!run()->gameStarted()) {
            FAIL() << "hit after " << i << " frames, last formation " << figures()["lastFormation"];
        }
        if (i % 4 != 0) {
            continue;  // a cell stays within reach for more than four frames
        }
        const auto f = figures();
        const float heroX = f["hero"]["x"];
        for (const auto& c : f["cancers"]) {
            if (std::fabs(c[0].get<float>() - heroX) < 30.0f) {
                cells.insert({c[0].get<float>(), c[1].get<float>()});
            }
        }
        for (const auto& a : f["groundCancers"]) {
            if (std::fabs(a[0].get<float>() - heroX) < 40.0f) {
                acid.insert({a[0].get<float>(), a[1].get<float>()});
            }
        }
    }
    EXPECT_EQ(pilot.hits(), 0u);
    EXPECT_GT(cells.size(), 30u) << "too few cells to show dodging";
    EXPECT_GT(acid.size(), 0u);
    EXPECT_GT(figures()["balance"].get<double>(), 0.0) << "it collects orbs on the way";
    expectNothingMissing();
}

}  // namespace
}  // namespace pf::test
