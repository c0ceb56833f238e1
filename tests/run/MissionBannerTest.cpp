#include <gtest/gtest.h>

#include "RunFixture.h"
#include "progress/Missions.h"

namespace pf::test {
namespace {

using MissionBannerTest = RunFixture;

TEST_F(MissionBannerTest, TwoCompletionsCloseTogetherShowTwoBanners1900MsApart) {
    // The launch completes mission 4 (ten games: nine played before).
    startRun({{"missionsData", {{"mission4Progress", 9}, {"mission1Progress", 94}}}});
    run()->holdFormations(true);
    launch();
    harness->frames(1);
    auto b = figures()["missionBanner"];
    EXPECT_EQ(b["shown"], 1);
    EXPECT_EQ(b["mission"], 3);
    EXPECT_EQ(b["target"], "x10");
    EXPECT_EQ(b["reward"], "+250");
    EXPECT_EQ(Missions::stage(3), 1);
    harness->ms(600);
    EXPECT_EQ(figures()["missionBanner"]["doneShown"], true);
    // A second completion a moment later waits for the spacing.
    Missions::creditMission(0, 6);  // 94 + 6 = the 100-orb stage
    harness->frames(1);
    b = figures()["missionBanner"];
    EXPECT_EQ(b["shown"], 1);
    EXPECT_EQ(b["waiting"], 1);
    harness->ms(1200);  // about 1.85 s after the first started
    EXPECT_EQ(figures()["missionBanner"]["shown"], 1);
    harness->ms(100);
    b = figures()["missionBanner"];
    EXPECT_EQ(b["shown"], 2);
    EXPECT_EQ(b["mission"], 0);
    EXPECT_EQ(b["target"], "x100");
    EXPECT_EQ(b["reward"], "+100");
    harness->ms(2000);
    EXPECT_EQ(figures()["missionBanner"]["onStage"], false);
    expectNothingMissing();
}

TEST_F(MissionBannerTest, LeavingTheRunWithABannerWaitingShowsNoneAtHome) {
    startRun({{"missionsData", {{"mission4Progress", 9}}}});
    run()->holdFormations(true);
    launch();
    harness->frames(1);
    Missions::creditMission(1, 1);  // buys a heart: mission 2 completes at once, and waits
    ASSERT_EQ(figures()["missionBanner"]["waiting"], 1);
    run()->goBackToHome();
    harness->ms(3000);
    EXPECT_EQ(dump()["state"], "HomePageState");
    harness->ms(3000);
    EXPECT_EQ(dump()["state"], "HomePageState");
    expectNothingMissing();
}

}  // namespace
}  // namespace pf::test
