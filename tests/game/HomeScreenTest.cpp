/*
 * Starts the game on a chosen store, taps named elements or sends keys, and compares what a JSON
 * dump of the game then says. Each dump is a snapshot, so a test takes a new one after each step
 * it wants to see, and first lets frames or milliseconds pass where the game needs time to react.
 * Tests that walk through several cases call TearDown and SetUp before each start, so that no case
 * inherits the game or the store of the one before. The later tests feed dated and very large
 * counts through the store to check how they are shown.
 */
#include <cmath>
#include <ctime>

#include "GameFixture.h"
#include "services/FakeGameServices.h"

namespace pf::test {
namespace {

using HomeScreenTest = GameFixture;

TEST_F(HomeScreenTest, AFirstStartOnAnEmptyStoreShowsTheHomeScreenWithMusicAndDefaults) {
    start();
    const auto d = dump();
    EXPECT_EQ(d["state"], "HomePageState");
    EXPECT_EQ(d["loading"], false);
    EXPECT_EQ(d["record"]["isLoaded"], true);
    // With no game services to wait for, the record comes from the device's own store and is
    // already loaded at the first dump.
    EXPECT_EQ(d["record"]["loadFrom"], "local");
    EXPECT_EQ(d["sound"]["music"], "rosmelt");
    EXPECT_EQ(d["sound"]["musicPlaying"], true);
    EXPECT_FLOAT_EQ(d["sound"]["musicVolume"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(d["sound"]["masterVolume"].get<float>(), 0.7f);
    EXPECT_EQ(d["sound"]["muted"], false);
    EXPECT_EQ(d["home"]["balanceText"], "0");
    EXPECT_EQ(d["home"]["dailyText"], "0%");
    EXPECT_EQ(d["home"]["buttons"]["playBtn"]["enabled"], true);
    EXPECT_EQ(d["home"]["handlersAttached"], true);
    EXPECT_EQ(d["bannerHeight"], 0);
    EXPECT_TRUE(logged("Game Services are not supported"));
    EXPECT_TRUE(d["missingAssets"].empty()) << d["missingAssets"];
}

TEST_F(HomeScreenTest, AMutedStoreStartsTheTrackSilentlyAndUnmutingDoesNotRestartIt) {
    // The selected track is also listed in musicData, as a background is in bgsData when it is
    // selected.
    start({{"muteSounds", true}, {"selectedMusicId", "zintaro"}, {"musicData", {{"zintaro", 1}}}});
    auto d = dump();
    EXPECT_EQ(d["sound"]["muted"], true);
    EXPECT_EQ(d["sound"]["music"], "zintaro");
    EXPECT_EQ(d["sound"]["musicPlaying"], true);
    // The visible button shows the present state: soundOffBtn stands there while the game is
    // muted, and tapping it turns the sound back on.
    EXPECT_EQ(d["home"]["buttons"]["soundOffBtn"]["visible"], true);
    EXPECT_EQ(d["home"]["buttons"]["soundOnBtn"]["visible"], false);
    // The instance is remembered because musicPlaying alone could not tell a track that ran on
    // from one that was stopped and started again.
    const auto instance = d["sound"]["musicInstance"];
    tapOn("soundOffBtn");
    harness->frames(2);
    d = dump();
    EXPECT_EQ(d["sound"]["muted"], false);
    EXPECT_EQ(d["sound"]["musicInstance"], instance);
    EXPECT_EQ(d["sound"]["musicPlaying"], true);
    // The switch must also reach the store, or the next start would be muted again.
    EXPECT_EQ(UserDataManager::getInstance().localStore().get("muteSounds"), false);
}

TEST_F(HomeScreenTest, TheBackKeyClosesTheMessagePopupAndThenDoesNothing) {
    start();
    tapOn("progressArea");
    harness->ms(400);
    EXPECT_EQ(dump()["popupsOnStage"].size(), 1u);
    EXPECT_EQ(dump()["popup"]["title"], "FIGHT AGAINST CANCER");
    harness->backKey();
    harness->ms(400);
    EXPECT_TRUE(dump()["popupsOnStage"].empty());
    // With no popup left to close, the key must neither leave the home screen nor quit the engine.
    harness->backKey();
    harness->ms(400);
    const auto d = dump();
    EXPECT_EQ(d["state"], "HomePageState");
    EXPECT_TRUE(d["popupsOnStage"].empty());
    EXPECT_FALSE(harness->engine().quitting());
}

TEST_F(HomeScreenTest, PlayPressedTwiceStartsOneRun) {
    start();
    tapOn("playBtn");
    // The test waits for nothing between the two taps. The state's name would be the same after
    // two starts, so runsStarted is what proves there was only one.
    tapOn("playBtn");
    harness->ms(1000);
    const auto d = dump();
    EXPECT_EQ(d["state"], "GameplayState");
    EXPECT_EQ(d["runsStarted"], 1);
    EXPECT_EQ(d["playing"], true);
}

TEST_F(HomeScreenTest, TheSelectedBackgroundChoosesTheRunState) {
    struct Case {
        nlohmann::json store;
        const char* state;
    };
    // A background counts only if it is selected and also listed in bgsData. The last row selects
    // bg_moon while only bg_island is listed, so the run falls back to GameplayState, just as with
    // no store at all.
    const Case cases[] = {
        {nullptr, "GameplayState"},
        {{{"selectedBg", "bg_island"}, {"bgsData", {{"bg_island", 1}}}}, "GameplayStateIsland"},
        {{{"selectedBg", "bg_stage"}, {"bgsData", {{"bg_stage", 1}}}}, "GameplayStateStage"},
        {{{"selectedBg", "bg_moon"}, {"bgsData", {{"bg_island", 1}}}}, "GameplayState"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        start(c.store);
        tapOn("playBtn");
        harness->ms(1000);
        EXPECT_EQ(dump()["state"], c.state) << c.store;
        EXPECT_TRUE(dump()["missingAssets"].empty()) << dump()["missingAssets"];
    }
}

TEST_F(HomeScreenTest, TheScreenStaysInertUntilTheRecordLoads) {
    auto services = std::make_unique<FakeGameServices>();
    // The raw pointer is taken before the move, because services is empty afterwards. It can be
    // used only while the game keeps the object alive.
    FakeGameServices* fake = services.get();
    start(nullptr, std::move(services));
    auto d = dump();
    EXPECT_EQ(d["record"]["isLoaded"], false);
    EXPECT_EQ(d["home"]["buttons"]["playBtn"]["enabled"], false);
    EXPECT_EQ(d["home"]["progressAreaTouchable"], false);
    EXPECT_EQ(d["sound"]["musicPlaying"], false);
    // Both controls are disabled here, so the taps must lead to no run and no popup, even after
    // half a second.
    tapOn("playBtn");
    tapOn("progressArea");
    harness->ms(500);
    EXPECT_EQ(dump()["state"], "HomePageState");
    EXPECT_TRUE(dump()["popupsOnStage"].empty());
    tapOn("soundOnBtn");  // the sound switch works at once
    harness->frames(2);
    EXPECT_EQ(dump()["sound"]["muted"], true);

    // The record waits for the outcome of the sign-in. Initialising asks for it exactly once, and
    // a failed sign-in must still load the record and free the screen, or a player who cancels
    // could never play.
    fake->finishInitialising();
    EXPECT_EQ(fake->signInRequests, 1);
    fake->failSignIn();
    harness->ms(400);
    d = dump();
    EXPECT_EQ(d["record"]["isLoaded"], true);
    EXPECT_EQ(d["home"]["buttons"]["playBtn"]["enabled"], true);
    // The sound was muted above, yet the track counts as playing: muting silences the music
    // without holding it back.
    EXPECT_EQ(d["sound"]["musicPlaying"], true);
    EXPECT_EQ(d["popup"]["title"], "SIGN IN");
    EXPECT_TRUE(logged("GAME SERVICES sign in failed: canceled"));
}

TEST_F(HomeScreenTest, TheHighScoreButtonsAskForTheLeaderboards) {
    start();
    // Without a sign-in no board can open, so the log is what shows that each button asked for its
    // own board.
    tapOn("highScoreBtn1");
    tapOn("highScoreBtn2");
    EXPECT_TRUE(logged("displayLeaderboard( pinkflight_distance )"));
    EXPECT_TRUE(logged("displayLeaderboard( pinkflight_fight )"));
    EXPECT_TRUE(logged("GAME SERVICES: not signed in"));
}

TEST_F(HomeScreenTest, TheRowKeepsItsGapsOnEveryScreen) {
    struct Case {
        int w, h;
    };
    for (const Case c : {Case{480, 320}, Case{960, 640}, Case{2400, 1080}, Case{2048, 1536}}) {
        TearDown();
        SetUp();
        start(nullptr, nullptr, c.w, c.h);
        const auto d = dump();
        const float W = d["realBaseWidth"];
        const float s = d["home"]["scale"];
        const auto& l = d["home"]["layout"];
        const float fightRight = l["highScoreBtn2"][0].get<float>() + 64.0f * s;
        // If the fight button ends 20 points short of W, the gap is 10, the largest allowed here.
        const float gap = (W - fightRight) / 2.0f;  // the fight button ends 2d from the edge
        EXPECT_LE(gap, 10.0f) << c.w << "x" << c.h;
        // The left margin must match the right one: with a gap of 8 the row has to start at 16,
        // give or take 1.
        EXPECT_NEAR(l["iconBg"][0].get<float>(), 2.0f * gap, 1.0f) << c.w << "x" << c.h;
        // The balance ends 7 points left of the orb icon.
        EXPECT_LT(d["home"]["balanceRight"].get<float>(), W) << c.w << "x" << c.h;
        EXPECT_TRUE(d["missingAssets"].empty());
        // The picture is only saved for looking at; nothing compares it. The size in its name
        // keeps one screen from overwriting another.
        harness->screenshot(
            std::filesystem::temp_directory_path() /
            ("pinkflight-home-" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png"));
    }
}

TEST_F(HomeScreenTest, GoingToTheBackgroundOnTheHomeScreenStopsThePlayingFlagAndPausesSounds) {
    start();
    harness->deactivate();
    harness->frames(2);
    EXPECT_EQ(dump()["playing"], false);
    // Both directions are checked, since a pause that outlived the return would leave the home
    // screen silent.
    EXPECT_TRUE(harness->engine().sound().pausedAll());
    harness->activate();
    harness->frames(2);
    EXPECT_FALSE(harness->engine().sound().pausedAll());
    EXPECT_EQ(dump()["state"], "HomePageState");
}

}  // namespace
}  // namespace pf::test

namespace pf::test {
namespace {

TEST_F(HomeScreenTest, TheMissionsButtonOpensTheMissionsPopupAndTheBackKeyClosesItFirst) {
    start();
    tapOn("missionsBtn");
    harness->ms(400);
    // Comparing the whole list also fails if a second popup has opened beside the expected one.
    EXPECT_EQ(dump()["popupsOnStage"], nlohmann::json::array({"missionsPopup"}));
    EXPECT_EQ(dump()["missionsPopup"]["open"], true);
    tapOn("progressArea");  // covered by the missions popup's dim layer: nothing opens
    harness->ms(400);
    EXPECT_EQ(dump()["popupsOnStage"], nlohmann::json::array({"missionsPopup"}));
    harness->backKey();
    harness->ms(400);
    EXPECT_TRUE(dump()["popupsOnStage"].empty());
    EXPECT_TRUE(dump()["missingAssets"].empty()) << dump()["missingAssets"];
}

}  // namespace
}  // namespace pf::test

namespace pf::test {
namespace {

TEST_F(HomeScreenTest, TheDailyBarShowsTodaysCountAsAPercentOfAThousand) {
    std::time_t now = std::time(nullptr);
    // localtime returns a pointer to storage that its next call may overwrite, so the result is
    // copied before yesterday is worked out.
    const std::tm today = *std::localtime(&now);
    std::time_t then = now - 24 * 3600;
    const std::tm yesterday = *std::localtime(&then);
    struct Case {
        std::tm day;
        double count;
        const char* text;
        float barPoints;  // at the background's scale 1 (960 × 640)
    };
    // The percentage is the count divided by 10 and cut: 9 gives 0, 500 gives 50. The bar is 2 ×
    // 50 × 38 / 100 = 38 points at 50%, and it stops at 76, its width at 100%, while the text goes
    // on to 250%. A count stored on another day is worth nothing, so yesterday's 900 shows 0%.
    const Case cases[] = {
        {today, 9, "0%", 0.0f},     {today, 10, "1%", 0.0f},  // floor(2 × 1 × 38 / 100) = 0
        {today, 500, "50%", 38.0f}, {today, 2500, "250%", 76.0f}, {yesterday, 900, "0%", 0.0f},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        start({{"dailyBoobsCollectData",
                {{"month", c.day.tm_mon},
                 {"day", c.day.tm_mday},
                 {"todaysBoobsCollected", c.count}}}});
        const auto d = dump();
        EXPECT_EQ(d["home"]["dailyText"], c.text) << c.count;
        EXPECT_FLOAT_EQ(d["home"]["dailyBarWidth"].get<float>(), c.barPoints) << c.count;
    }
}

}  // namespace
}  // namespace pf::test

namespace pf::test {
namespace {

TEST_F(HomeScreenTest, HugeStoredNumbersShowInFullOrShortenedAndFitTheirBoxes) {
    std::time_t now = std::time(nullptr);
    const std::tm today = *std::localtime(&now);
    struct Case {
        double balance;
        double count;
        const char* balanceText;
        const char* dailyText;
    };
    // The daily text is the count divided by 10, so 2.15e9 reads 215000000%. The two texts are
    // shortened at different lengths: a balance of sixteen digits still shows in full, while a
    // daily 1e15 is already short.
    const Case cases[] = {
        {3890, 2.15e9, "3890", "215000000%"},
        {123456789012, 2.15e10, "123456789012", "2150000000%"},  // past a 32-bit int
        {1234567890123456, 1e16, "1234567890123456", "1e15%"},   // in full, but smaller
        // 1.5e30 / 10 lies just below 1.5e29 in doubles: cut, never rounded up.
        {12345678901234567890.0, 1.5e30, "1.23e19", "1.49e29%"},
        {1e300, 1e300, "1e300", "1e299%"},
    };
    // Zero means not measured yet. The first case sets the right edge and the others must end at
    // the same place, so a longer balance may grow only to the left.
    float balanceRight = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balanceText);
        TearDown();
        SetUp();
        start({{"boobsCollected", c.balance},
               {"dailyBoobsCollectData",
                {{"month", today.tm_mon},
                 {"day", today.tm_mday},
                 {"todaysBoobsCollected", c.count}}}});
        const auto d = dump();
        const auto& home = d["home"];
        EXPECT_EQ(home["balanceText"], c.balanceText);
        EXPECT_LE(home["balanceWidth"].get<float>(), 120.0f);
        if (balanceRight == 0.0f) {
            balanceRight = home["balanceRight"];
        }
        EXPECT_FLOAT_EQ(home["balanceRight"].get<float>(), balanceRight);
        EXPECT_EQ(home["dailyText"], c.dailyText);
        // A text broken into two lines could pass the width check below, so the lines are counted
        // as well.
        EXPECT_EQ(home["dailyTextLines"], 1);
        EXPECT_LE(home["dailyTextWidth"].get<float>(), home["dailyBoxWidth"].get<float>());
        // Every count in the table is far above 1000, so the bar is full each time and must not
        // grow past its 76 points.
        EXPECT_FLOAT_EQ(home["dailyBarWidth"].get<float>(), 76.0f);
        // Shown shortened, kept whole.
        EXPECT_EQ(d["record"]["boobsCollected"], c.balance);
        EXPECT_EQ(d["record"]["dailyBoobsCollectData"]["todaysBoobsCollected"], c.count);
    }
}

}  // namespace
}  // namespace pf::test
