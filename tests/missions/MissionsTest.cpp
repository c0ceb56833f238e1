/*
 * Checks the bookkeeping of missions: a credit moves progress and stage in the player record, a
 * completed stage gives a notice and then pays orbs, and damaged values or bad credits are dealt
 * with. Most tests walk a table: prepare the record, credit a mission, then compare stage,
 * progress, balance and the fixture's notices. The last tests bring in the application root, Main,
 * and look at whether a run on screen is asked for a banner. Setting a completion notice replaces
 * the one before, so the order of setting it, building Main and crediting matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "MissionRecordFixture.h"
#include "app/Main.h"
#include "engine/Harness.h"
#include "engine/State.h"
#include "run/IGamePlayState.h"
#include "ui/MissionsPopup.h"

namespace pf {
namespace {

class MissionsTest : public MissionRecordFixture {};

// Each row is one credit on a prepared stage and progress. With 96 of 100 orbs stored, a credit of
// 6 reaches 102: the stage becomes 1, progress restarts at 0, the 2 orbs over are lost and 100 are
// paid. On the last stage the same step leads back to stage 0.
TEST_F(MissionsTest, ACreditClimbsTheLadderOneStageAtATime) {
    struct Case {
        const char* what;
        int mission;
        double stage;
        double progress;
        double amount;
        double stageAfter;
        double progressAfter;
        double paid;  ///< orbs added to the balance; a completion notice exactly when > 0
    };
    // The columns are text, mission, stage, progress and amount, then the expected stage, progress
    // and payment.
    const Case cases[] = {
        {"orbs below the target", 0, 0, 0, 6, 0, 6, 0},
        {"orbs over the target drop the excess", 0, 0, 96, 6, 1, 0, 100},
        {"orbs landing on the target", 0, 0, 94, 6, 1, 0, 100},
        {"orbs at a fractional value per orb", 0, 0, 98.5, 1.5, 1, 0, 100},
        {"orbs just short with a fraction", 0, 0, 98.4, 1.5, 0, 99.9, 0},
        {"orbs stage 1", 0, 1, 499, 6, 2, 0, 500},
        {"orbs wrap after the last stage", 0, 2, 999, 6, 0, 0, 1000},
        {"first heart completes stage 0", 1, 0, 0, 1, 1, 0, 100},
        {"hearts stage 1 counting", 1, 1, 1, 1, 1, 2, 0},
        {"hearts stage 1", 1, 1, 9, 1, 2, 0, 500},
        {"hearts wrap", 1, 2, 49, 1, 0, 0, 1000},
        {"hits stage 0", 2, 0, 249, 1, 1, 0, 250},
        {"hits stage 1", 2, 1, 499, 1, 2, 0, 500},
        {"hits stage 2 counting", 2, 2, 998, 1, 2, 999, 0},
        {"hits wrap", 2, 2, 999, 1, 0, 0, 1000},
        {"games stage 0", 3, 0, 9, 1, 1, 0, 250},
        {"games stage 1", 3, 1, 24, 1, 2, 0, 1000},
        {"games stage 2", 3, 2, 49, 1, 3, 0, 2500},
        {"games stage 3 counting", 3, 3, 98, 1, 3, 99, 0},
        {"the 100th game wraps to 10 games", 3, 3, 99, 1, 0, 0, 5000},
        {"a zero credit leaves all as it was", 3, 1, 7, 0, 1, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Dropping the instance clears what the last row left in the record. The folder is set
        // again because the fixture set it on the instance dropped here.
        UserDataManager::resetInstance();
        record().setStoreDir(dir);
        notices.clear();
        // A fractional balance that is not zero shows that the reward is added to what the player
        // has and does not replace it.
        record().boobsCollected = 1234.5;
        setMission(c.mission, c.stage, c.progress);

        Missions::creditMission(c.mission, c.amount);

        EXPECT_DOUBLE_EQ(storedStage(c.mission), c.stageAfter);
        // Sums such as 98.4 + 1.5 have no exact binary form, so progress is compared with a
        // tolerance.
        EXPECT_NEAR(storedProgress(c.mission), c.progressAfter, 1e-9);
        EXPECT_DOUBLE_EQ(record().boobsCollected, 1234.5 + c.paid);
        ASSERT_EQ(notices.size(), c.paid > 0 ? 1u : 0u);
        if (!notices.empty()) {
            EXPECT_EQ(notices[0].mission, c.mission);
        }
        // The other missions are not touched.
        for (int other = 0; other < Missions::COUNT; ++other) {
            if (other != c.mission) {
                EXPECT_EQ(storedStage(other), 0) << "mission index " << other;
                EXPECT_EQ(storedProgress(other), 0) << "mission index " << other;
            }
        }
    }
    EXPECT_TRUE(warnings.empty());
}

// Credits through the Mission names and checks the results under plain indexes, which ties each
// name to its record keys. One credit of the whole first target completes stage 0 at once, and as
// the fresh balance is 0, the balance afterwards is the reward itself.
TEST_F(MissionsTest, EachNamedMissionClimbsItsOwnLadderUnderItsOwnKeys) {
    struct Case {
        Mission mission;
        int index;  ///< of its record keys ("mission1Stage" for 0) and of its notice
        double firstTarget;
        double firstReward;
    };
    const Case cases[] = {
        {Mission::CollectOrbs, 0, 100, 100},
        {Mission::BuyHearts, 1, 1, 100},
        {Mission::AttackCell, 2, 250, 250},
        {Mission::PlayGames, 3, 10, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mission index " + std::to_string(c.index));
        UserDataManager::resetInstance();
        record().setStoreDir(dir);
        notices.clear();

        Missions::creditMission(c.mission, c.firstTarget);

        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].mission, c.index);
        EXPECT_DOUBLE_EQ(record().boobsCollected, c.firstReward);
        EXPECT_EQ(storedStage(c.index), 1);
        for (int other = 0; other < Missions::COUNT; ++other) {
            if (other != c.index) {
                EXPECT_EQ(storedStage(other), 0) << "mission index " << other;
                EXPECT_EQ(storedProgress(other), 0) << "mission index " << other;
            }
        }
    }
}

// Counts single credits through every stage until the mission is back at stage 0. For games that
// is 10 + 25 + 50 + 100 = 185 credits, which pay 250 + 1000 + 2500 + 5000 = 8750 orbs.
TEST_F(MissionsTest, EachMissionCountsItsUnitRoundTheWholeLadder) {
    struct Case {
        int mission;
        double perCredit;
        int credits;      ///< enough to go once round the ladder, back to stage 0
        double paid;      ///< all the ladder's rewards
        int firstNotice;  ///< the credit (1-based) that completes stage 0
    };
    const Case cases[] = {
        // 6 orbs per orb: 17 orbs make 102 (2 lost), 84 make 504, 167 make 1002.
        {0, 6.0, 17 + 84 + 167, 100 + 500 + 1000, 17},
        {1, 1.0, 1 + 10 + 50, 100 + 500 + 1000, 1},
        {2, 1.0, 250 + 500 + 1000, 250 + 500 + 1000, 250},
        {3, 1.0, 10 + 25 + 50 + 100, 250 + 1000 + 2500 + 5000, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mission index " + std::to_string(c.mission));
        UserDataManager::resetInstance();
        record().setStoreDir(dir);
        notices.clear();
        int firstNoticeAt = 0;
        for (int i = 1; i <= c.credits; ++i) {
            Missions::creditMission(c.mission, c.perCredit);
            // Notices pile up over the loop, so the first credit after which the list is not empty
            // is the one that completed stage 0.
            if (firstNoticeAt == 0 && !notices.empty()) {
                firstNoticeAt = i;
            }
        }
        EXPECT_EQ(firstNoticeAt, c.firstNotice);
        // One notice per stage: going once round gives as many as the ladder has stages, four for
        // games and three for each of the others.
        EXPECT_EQ(notices.size(), MissionsPopup::MISSIONS_INFO[c.mission].count);
        EXPECT_DOUBLE_EQ(record().boobsCollected, c.paid);
        EXPECT_EQ(storedStage(c.mission), 0);
        EXPECT_EQ(storedProgress(c.mission), 0);
        // One credit short of the first target again: nothing more is paid.
        for (int i = 1; i < c.firstNotice; ++i) {
            // Were progress left over from the wrap, these credits would reach the first target
            // early and the balance below would change.
            Missions::creditMission(c.mission, c.perCredit);
        }
        EXPECT_DOUBLE_EQ(record().boobsCollected, c.paid);
    }
}

// Fixes the order inside a completing credit: notice, payment, next stage. The 50th game completes
// stage 2, the notice still finds stage 2 and a balance of 40, and afterwards the balance is 40 +
// 2500 = 2540. A banner that looks up the reward by the current stage depends on this.
TEST_F(MissionsTest, TheNoticeSeesTheCompletedStageBeforeTheRewardIsPaid) {
    record().boobsCollected = 40;
    setMission(3, 2, 49);
    Missions::creditMission(3, 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].mission, 3);
    EXPECT_EQ(notices[0].stageAtCall, 2);     // the banner reads stage 2's target and reward
    EXPECT_EQ(notices[0].balanceAtCall, 40);  // paid after the notice
    EXPECT_EQ(Missions::currentStage(3).target, 100);  // and then moved on
    EXPECT_DOUBLE_EQ(record().boobsCollected, 2540);
}

// The percentage is cut, not rounded: 499 of 500 is 99.8 and gives 99, 3 of 250 is 1.2 and gives
// 1. Yet a quotient that falls a hair under a whole number through floating point must still give
// that number, as 29 of 100 does. The result stops at 100.
TEST_F(MissionsTest, PercentIsTheWholePartOfProgressOverTarget) {
    struct Case {
        int mission;
        double stage;
        double progress;
        int percent;
    };
    const Case cases[] = {
        {0, 0, 0, 0},     {0, 0, 42, 42},  {0, 0, 29, 29},  // 29 / 100 × 100 is 28.999...
        {0, 0, 57, 57},   {0, 1, 499, 99}, {0, 0, 5.9, 5}, {1, 1, 1, 10}, {1, 2, 25, 50},
        {2, 0, 1, 0},     {2, 0, 3, 1},    {3, 3, 99, 99}, {3, 1, 7, 28},  // 28.0 exactly
        {0, 0, 150, 100},  // only a damaged record holds more than the target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mission index " + std::to_string(c.mission) + " stage " +
                     std::to_string(c.stage) + " progress " + std::to_string(c.progress));
        setMission(c.mission, c.stage, c.progress);
        EXPECT_EQ(Missions::percent(c.mission), c.percent);
    }
}

// Each row stores a broken stage or progress, reads it, then credits one hit. A stage of 1.9 reads
// as 1 without a log line; a stage of 3 is past the three of this ladder, reads as 0 and is
// logged. The read itself leaves the record alone, so the credit is what repairs it.
TEST_F(MissionsTest, DamagedStoredValuesAreReadSoundlyAndRepairedByTheNextCredit) {
    struct Case {
        const char* what;
        double stage;
        double progress;
        int readStage;
        double readProgress;
        bool logged;
    };
    // Neither not-a-number nor 1e12 has a defined conversion to int, so a stage must be checked
    // against the ladder before it is converted.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"fractional stage is cut toward zero", 1.9, 3, 1, 3, false},
        {"stage past the ladder", 3, 3, 0, 3, true},
        {"stage far past the ladder", 1e12, 3, 0, 3, true},
        {"negative stage", -1, 3, 0, 3, true},
        {"slightly negative stage cuts to 0", -0.5, 3, 0, 3, false},
        {"not-a-number stage", nan, 3, 0, 3, true},
        {"negative progress", 1, -40, 1, 0, true},
        {"infinite progress", 1, std::numeric_limits<double>::infinity(), 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        warnings.clear();
        setMission(2, c.stage, c.progress);
        EXPECT_EQ(Missions::stage(2), c.readStage);
        EXPECT_EQ(Missions::progress(2), c.readProgress);
        EXPECT_EQ(!warnings.empty(), c.logged);

        // One hit stays far below the targets of 250 and 500, so the stage cannot move and the new
        // progress is the value read plus 1.
        Missions::creditMission(2, 1);
        EXPECT_EQ(storedStage(2), c.readStage);
        EXPECT_EQ(storedProgress(2), c.readProgress + 1);
        // Cleared so that the reads below are judged on their own: a value still damaged would log
        // again.
        warnings.clear();
        (void)Missions::stage(2);
        (void)Missions::progress(2);
        EXPECT_TRUE(warnings.empty()) << "the credit wrote the repaired values back";
    }
}

// An empty map stands for a record without mission entries. The stored values are read with at(),
// which throws on an absent key, so the last two checks also show that the credit created both
// keys.
TEST_F(MissionsTest, AMissingKeyCountsAsZero) {
    record().missionsData.clear();
    EXPECT_EQ(Missions::stage(0), 0);
    EXPECT_EQ(Missions::percent(0), 0);
    Missions::creditMission(0, 6);
    EXPECT_EQ(storedStage(0), 0);
    EXPECT_EQ(storedProgress(0), 6);
}

// Covers an index on either side of the valid range, a negative amount and amounts that are not
// finite. Each must be refused with exactly one log line.
TEST_F(MissionsTest, BadCreditsAreLoggedAndChangeNothing) {
    struct Case {
        int mission;
        double amount;
    };
    const Case cases[] = {
        {-1, 1},
        {4, 1},
        {0, -6},
        {0, std::numeric_limits<double>::quiet_NaN()},
        {0, std::numeric_limits<double>::infinity()},
        {3, -std::numeric_limits<double>::infinity()},
    };
    // Missions 0 and 3 stand one unit short of their targets, so a refused credit that slipped
    // through as a positive amount would complete a stage and show in the notices and the balance.
    setMission(0, 0, 99);
    setMission(3, 0, 9);
    const auto before = record().missionsData;
    for (const Case& c : cases) {
        SCOPED_TRACE("mission index " + std::to_string(c.mission) + " amount " +
                     std::to_string(c.amount));
        warnings.clear();
        Missions::creditMission(c.mission, c.amount);
        EXPECT_EQ(warnings.size(), 1u);
        // Comparing the whole map also catches a stray key made for index -1 or 4.
        EXPECT_EQ(record().missionsData, before);
        EXPECT_EQ(record().boobsCollected, 0);
        EXPECT_TRUE(notices.empty());
    }
}

// The first credit takes 96 to 102 and completes stage 0, dropping 2; the second counts 6 towards
// stage 1. The balance is then the one reward of 100.
TEST_F(MissionsTest, TheCreditedRecordIsWhatASaveWritesAndALoadReadsBack) {
    setMission(0, 0, 96);
    Missions::creditMission(0, 6);
    Missions::creditMission(0, 6);
    Missions::creditMission(3, 1);
    record().saveUserData();
    // Without the reset the checks below could pass on values still in memory; after it they have
    // to come from the stored file.
    UserDataManager::resetInstance();
    record().setStoreDir(dir);
    record().loadUserData();
    EXPECT_EQ(Missions::stage(0), 1);
    EXPECT_EQ(Missions::progress(0), 6);
    EXPECT_EQ(Missions::progress(3), 1);
    EXPECT_DOUBLE_EQ(record().boobsCollected, 100);
}

/// A run on screen that only notes the banners it is asked for.
class BannerRun : public State, public IGamePlayState {
  public:
    BannerRun() : State("BannerRun") {}
    void boobDeadAnimCompleted(Boob&) override {}
    void goBackToHome() override {}
    void startNewGame() override {}
    void hideGameState() override {}
    void showMissionCompleted(int mission) override { banners.push_back(mission); }
    void rescale() override {}
    void pauseIfRunning() override {}
    void keyHold(bool) override {}
    void enterPressed() override {}
    std::vector<int> banners;
};

// Follows one balance through three situations: 250 with no Main, 350 after a heart is bought on a
// screen that is not a run, and 1350 after the last orb stage is completed during a run. The
// reward is paid in all three, the banner appears in the last.
TEST_F(MissionsTest, MainShowsTheBannerInTheRunOnScreenAndNowhereElse) {
    // Takes out the fixture's notice, so that what is shown later comes from the one Main sets.
    Missions::setCompletionNotice(nullptr);

    // No application root: only the record changes.
    setMission(3, 0, 9);
    Missions::creditMission(3, 1);
    EXPECT_EQ(storedStage(3), 1);
    EXPECT_EQ(record().boobsCollected, 250);

    Harness h{PINKFLIGHT_ASSET_ROOT};
    ASSERT_TRUE(h.started());
    auto main = std::make_unique<Main>(h.engine(), nullptr, nullptr, ServiceSettings{});

    // A screen that is not a run (the home screen): no banner, the reward is still paid.
    h.engine().setState(std::make_shared<State>("NotARun"));
    ASSERT_NE(h.engine().state(), nullptr);
    setMission(1, 0, 0);
    Missions::creditMission(1, 1);
    EXPECT_EQ(record().boobsCollected, 350);

    auto run = std::make_shared<BannerRun>();
    h.engine().setState(run);
    h.frames(1);  // a switch takes effect at the next frame
    ASSERT_EQ(h.engine().state(), run.get());
    // 999 + 6 passes the last target of 1000, so this credit pays 1000 and asks for banner 0,
    // while the single hit after it stays below 250.
    setMission(0, 2, 999);
    Missions::creditMission(0, 6);
    Missions::creditMission(2, 1);  // not completed: no banner
    EXPECT_EQ(run->banners, std::vector<int>{0});
    EXPECT_EQ(record().boobsCollected, 1350);

    // Main goes before the check, so warnings logged while it is torn down count too.
    main.reset();
    EXPECT_TRUE(warnings.empty());
}

/// A run on screen under a live or a departed application root, the missions' notice left
/// to what the root did with it.
class MissionsWithoutANoticeTest : public MissionsTest {
  protected:
    void showRun() {
        run = std::make_shared<BannerRun>();
        h.engine().setState(run);
        h.frames(1);  // a switch takes effect at the next frame
        // A failed ASSERT in a helper leaves the helper, not the test, but the failure is still
        // recorded.
        ASSERT_EQ(h.engine().state(), run.get());
    }
    /// Completes mission 4's stage 0 (ten games, 250 orbs).
    void completeAStage() {
        setMission(3, 0, 9);
        Missions::creditMission(Mission::PlayGames, 1);
    }
    // The empty `notices` shows that the fixture's own notice, set in SetUp, is out of force as
    // well: building Main replaced it and nothing brought it back.
    void expectPaidAndShownNowhere() {
        EXPECT_EQ(storedStage(3), 1);
        EXPECT_EQ(storedProgress(3), 0);
        EXPECT_DOUBLE_EQ(record().boobsCollected, 250);
        EXPECT_TRUE(run->banners.empty());
        EXPECT_TRUE(notices.empty());
        EXPECT_TRUE(warnings.empty());
    }

    // As a member it is built before SetUp runs, so log lines from its start do not reach
    // `warnings`, and it outlives TearDown.
    Harness h{PINKFLIGHT_ASSET_ROOT};
    std::shared_ptr<BannerRun> run;
};

// Main is alive here and a run is on screen, so a banner could still come if Main had a second way
// to hear of completions besides the notice.
TEST_F(MissionsWithoutANoticeTest, ARemovedNoticeLeavesNoWayToTheRunOnScreen) {
    ASSERT_TRUE(h.started());
    Main main{h.engine(), nullptr, nullptr, ServiceSettings{}};
    showRun();
    Missions::setCompletionNotice(nullptr);
    completeAStage();
    expectPaidAndShownNowhere();
}

TEST_F(MissionsWithoutANoticeTest, MainTakesItsNoticeWithItWhenItGoes) {
    ASSERT_TRUE(h.started());
    // Builds Main and destroys it in one statement. Its notice is set and withdrawn before any run
    // is shown, and the credit below must not call into the departed object.
    std::make_unique<Main>(h.engine(), nullptr, nullptr, ServiceSettings{}).reset();
    showRun();
    completeAStage();
    expectPaidAndShownNowhere();
}

}  // namespace
}  // namespace pf
