/*
 * Checks how banners for completed missions are queued, spaced and laid out during a run. Each
 * test seeds the stored mission record, starts a run, and completes missions by launching, by
 * crediting progress or by asking the run for a banner directly. The harness then moves time on,
 * and results are read from figures() or, for layout, from the display tree. Missions count from 0
 * in calls and figures but from 1 in the record's keys, so index 3 goes with mission4Progress.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/Image.h"
#include "progress/Missions.h"
#include "run/MissionBanner.h"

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
    // The earlier b is a copy taken before the credit, so the figures have to be read again.
    b = figures()["missionBanner"];
    EXPECT_EQ(b["shown"], 1);
    EXPECT_EQ(b["waiting"], 1);
    harness->ms(1200);  // about 1.85 s after the first started
    EXPECT_EQ(figures()["missionBanner"]["shown"], 1);
    // Takes the time since the first banner past the spacing: 600 + 1200 + 100 = 1900 ms, plus the
    // single frame stepped after the credit.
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
    // Longer than the 1900 ms spacing, so the waiting banner would come due while the home page is
    // up.
    harness->ms(3000);
    EXPECT_EQ(dump()["state"], "HomePageState");
    harness->ms(3000);
    EXPECT_EQ(dump()["state"], "HomePageState");
    expectNothingMissing();
}

TEST_F(MissionBannerTest, TheDoneSignLeavesEveryDigitOfTheTargetReadable) {
    struct Case {
        int mission;
        const char* stage;
        int at;
        const char* target;
    };
    const Case cases[] = {{1, "mission2Stage", 0, "x1"},
                          {3, "mission4Stage", 0, "x10"},
                          {2, "mission3Stage", 0, "x250"},
                          {0, "mission1Stage", 2, "x1000"}};
    nlohmann::json missions = nlohmann::json::object();
    for (const Case& c : cases) {
        missions[c.stage] = c.at;
    }
    startRun({{"missionsData", missions}});
    // The sign is recognised by the address of its frame, not by a name, so this must be the same
    // Frame object that the banner's image points to.
    const Frame* signFrame = &harness->engine().assets().frame("missionDoneSign");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        run()->showMissionCompleted(c.mission);
        harness->ms(700);  // the done icon and sign are up
        ASSERT_EQ(figures()["missionBanner"]["target"], c.target);
        ASSERT_EQ(figures()["missionBanner"]["doneShown"], true);
        const auto* banner = dynamic_cast<const Container*>(findUnder(
            *run(), [](const DisplayObject& o) { return dynamic_cast<const MissionBanner*>(&o); }));
        ASSERT_NE(banner, nullptr);
        const DisplayObject* sign = findUnder(*banner, [signFrame](const DisplayObject& o) {
            const auto* img = dynamic_cast<const Image*>(&o);
            return img != nullptr && img->frame() == signFrame;
        });
        ASSERT_NE(sign, nullptr);
        for (std::size_t i = 0; i < banner->numChildren(); ++i) {
            const auto* tf = dynamic_cast<const TextField*>(banner->childAt(i).get());
            if (tf != nullptr && tf->visible && tf->text() == c.target) {
                // Both rectangles are taken on the stage, so they compare directly; an empty
                // intersection means the sign covers none of the target's digits.
                EXPECT_TRUE(inkOnStage(*tf).intersected(onStage(*sign)).empty());
            }
        }
        // With the 700 ms above, each case lasts 2700 ms, beyond the 1900 ms spacing.
        harness->ms(2000);  // gone, and the next one is not held back by the spacing
    }
    expectNothingMissing();
}

}  // namespace
}  // namespace pf::test
