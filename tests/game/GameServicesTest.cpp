/*
 * Checks where the player's record is loaded from and saved to as the game service starts, signs
 * in, and lists, opens or creates saved games. The fake service answers nothing by itself: each
 * test sends the notices in the order a platform would, and looks at the record, the log and the
 * fake's lists of requests between them. The path is initialise, sign in, list, then open the
 * first saved game or create one if there is none. A failure on the way leads back to the device's
 * store, and once a saved game is open or created, saves go there instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "services/FakeGameServices.h"

namespace pf::test {
namespace {

class GameServicesTest : public GameFixture {
  protected:
    /// Starts the game on `store` with a fake service shaped by `shape`.
    FakeGameServices& startFake(nlohmann::json store = nullptr,
                                const std::function<void(FakeGameServices&)>& shape = nullptr) {
        // The fake is shaped before start(), because the game already asks it for support, kind
        // and initialisation while starting. The reference returned is good until TearDown() or
        // the next start.
        auto services = std::make_unique<FakeGameServices>();
        FakeGameServices* fake = services.get();
        if (shape) {
            shape(*fake);
        }
        start(std::move(store), std::move(services));
        return *fake;
    }
    /// Initialised and signed in with a fake service; the list of saved games is asked for.
    FakeGameServices& signedIn(nlohmann::json store = nullptr) {
        FakeGameServices& fake = startFake(std::move(store));
        fake.finishInitialising();
        fake.succeedSignIn();
        // Signing in asks for the list by itself. The tests go on from here by answering with
        // listed() or listFailed().
        EXPECT_EQ(fake.listRequests, 1);
        return fake;
    }
    // Takes a new dump at each call, so it shows the record as it is now; a value kept from an
    // earlier call does not follow later notices.
    nlohmann::json record() { return dump()["record"]; }
    // The contents are JSON text, as the game itself writes them, so contents() can parse both
    // these and the game's own saves.
    static SavedGame game(const std::string& name, nlohmann::json document) {
        return {name, "", document.dump()};
    }
    static nlohmann::json contents(const SavedGame& g) { return nlohmann::json::parse(g.contents); }
};

TEST_F(GameServicesTest, TheStartFallsBackToTheDeviceWhenTheServiceIsMissingOrFails) {
    struct Case {
        const char* what;
        std::function<void(FakeGameServices&)> shape;
        double waitMs;  ///< how long the test waits after the start
        std::vector<const char*> lines;
        // Whether the record has been loaded by the end of the wait. If not, the game is still
        // waiting for the service and the home screen's play button stays disabled.
        bool loaded;
        const char* loadFrom;
    };
    // A null shape leaves the fake as it is: supported, of the Play Games kind, with an
    // initialisation that succeeds but sends no notice. The limit for that notice is 10000 ms. The
    // start itself runs about 400 ms, so waiting 9000 more ends near 9400, still inside the limit,
    // and waiting 10100 passes it.
    const Case cases[] = {
        {"no service",
         [](FakeGameServices& f) { f.isSupported = false; },
         0,
         {"Game Services are not supported"},
         true,
         "local"},
        {"neither service",
         [](FakeGameServices& f) { f.serviceKind = GameServices::Kind::None; },
         0,
         {"No game service supported"},
         true,
         "local"},
        {"the start fails",
         [](FakeGameServices& f) { f.initialiseResult = false; },
         0,
         {"Initialising Google Play Game Services",
          "Google Play Game Services init succeeded: false"},
         true,
         "local"},
        {"the start throws",
         [](FakeGameServices& f) { f.initialiseThrows = "no facility"; },
         0,
         {"ERROR::no facility"},
         true,
         "local"},
        {"no initialised notice",
         nullptr,
         10100,
         {"GAME SERVICES: not initialised after 10000 ms; loading the local store"},
         true,
         "local"},
        {"waiting for the notice",
         nullptr,
         9000,
         {"Initialising Google Play Game Services",
          "Google Play Game Services init succeeded: true"},
         false,
         "local"},
        {"Game Center",
         [](FakeGameServices& f) { f.serviceKind = GameServices::Kind::GameCenter; },
         0,
         {"Initialising iOS Game Center"},
         false,
         "local"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The device holds 321 in each case, so a balance of 0 below shows that the store has not
        // been read yet, not that it is empty.
        FakeGameServices& fake = startFake({{"boobsCollected", 321}}, c.shape);
        harness->ms(c.waitMs);
        for (const char* line : c.lines) {
            EXPECT_TRUE(logged(line)) << line;
        }
        EXPECT_EQ(record()["isLoaded"], c.loaded);
        EXPECT_EQ(record()["loadFrom"], c.loadFrom);
        EXPECT_EQ(record()["boobsCollected"], c.loaded ? 321 : 0);
        EXPECT_EQ(dump()["home"]["buttons"]["playBtn"]["enabled"], c.loaded);
        // A notice after the start was given up changes nothing.
        fake.finishInitialising();
        // A start that fell back to the device must not begin a sign-in on a late notice, or the
        // cloud could replace a record already in play. A game still waiting asks exactly once.
        EXPECT_EQ(fake.signInRequests, c.loaded ? 0 : 1);
        if (fake.serviceKind == GameServices::Kind::PlayGames && fake.isSupported) {
            EXPECT_EQ(fake.initialisedWith, "pinkflight-desktop");  // the settings' client id
        }
    }
}

TEST_F(GameServicesTest, APlayerSignedInAlreadyGoesStraightToTheSavedGames) {
    // Signed in before the start, so the initialised notice leads straight to the list, with no
    // sign-in request in between.
    FakeGameServices& fake = startFake(nullptr, [](FakeGameServices& f) { f.isSignedIn = true; });
    fake.finishInitialising();
    EXPECT_TRUE(logged("GAME SERVICES initialised"));
    EXPECT_TRUE(logged("GAME SERVICES: Already signed in"));
    EXPECT_EQ(fake.signInRequests, 0);
    EXPECT_EQ(fake.listRequests, 1);
    // The source changes to the cloud as soon as the list is asked for, before there is anything
    // to load; isLoaded is what tells whether the record can be used.
    EXPECT_EQ(record()["loadFrom"], "cloud");
    EXPECT_EQ(record()["isLoaded"], false);  // until the saved game is read
}

TEST_F(GameServicesTest, ASignInLoadsTheSavedGameOrCreatesOneFromWhatTheDeviceHolds) {
    struct Case {
        const char* what;
        nlohmann::json store;
        std::vector<SavedGame> listed;
        double balance;  ///< the record's balance once loaded, and what the new saved game holds
    };
    // The first case takes its 777 from the saved game. The other two list nothing, so the new
    // saved game is filled from the device: 0 with an empty store, 500 with progress in it.
    const Case cases[] = {
        {"a saved game", nullptr, {game("org.pinkflight.game_1", {{"boobsCollected", 777}})}, 777},
        {"none", nullptr, {}, 0},
        {"none, with progress on the device", {{"boobsCollected", 500}}, {}, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        FakeGameServices& fake = signedIn(c.store);
        EXPECT_TRUE(logged("GAME SERVICES sign in success: signedIn"));
        EXPECT_TRUE(logged("GAME SERVICES player: player-1 Test Player tester"));
        EXPECT_EQ(fake.registrations, 1);
        fake.notices().listed(c.listed);
        EXPECT_TRUE(logged("SAVED GAMES LOADED"));
        if (!c.listed.empty()) {
            ASSERT_EQ(fake.openRequests.size(), 1u);
            EXPECT_EQ(fake.openRequests[0].uniqueName, "org.pinkflight.game_1");
            // A listed saved game is not loaded yet, though its contents are in the list; the
            // record waits for the opened() notice.
            EXPECT_EQ(record()["isLoaded"], false);
            fake.notices().opened(c.listed);
            // Opening only reads. Writing the record back at once would be a needless save.
            EXPECT_TRUE(fake.saveRequests.empty());
        } else {
            ASSERT_EQ(fake.createRequests.size(), 1u);
            EXPECT_EQ(fake.createRequests[0], "org.pinkflight.game_1");
            EXPECT_EQ(record()["isLoaded"], true);  // at once, before the saved game exists
            // The new saved game arrives empty, and the game answers by writing the current record
            // into it.
            fake.notices().created({"org.pinkflight.game_1", "", ""});
            ASSERT_EQ(fake.saveRequests.size(), 1u);
            EXPECT_EQ(contents(fake.saveRequests[0])["boobsCollected"], c.balance);
            EXPECT_TRUE(logged("SAVING USER DATA TO CLOUD"));
        }
        EXPECT_EQ(record()["isLoaded"], true);
        EXPECT_EQ(record()["loadFrom"], "cloud");
        EXPECT_EQ(record()["boobsCollected"], c.balance);
        EXPECT_EQ(dump()["services"]["cloud"]["target"], "org.pinkflight.game_1");
        EXPECT_EQ(dump()["home"]["buttons"]["playBtn"]["enabled"], true);
        // Every save from now on goes to the saved game, not to the device.
        const std::size_t saves = fake.saveRequests.size();
        UserDataManager::getInstance().boobsCollected = 901;
        UserDataManager::getInstance().saveUserData();
        ASSERT_EQ(fake.saveRequests.size(), saves + 1);
        EXPECT_EQ(contents(fake.saveRequests.back())["boobsCollected"], 901);
        // The device's store still holds what the case began with, or nothing, so the 901 went to
        // the cloud alone.
        EXPECT_EQ(UserDataManager::getInstance().localStore().get("boobsCollected"),
                  c.store.is_null() ? nlohmann::json() : c.store["boobsCollected"]);
    }
}

TEST_F(GameServicesTest, AFailedSignInOffersToSignInAgainUntilThePlayerCancels) {
    // The store's 300 is loaded as soon as the sign-in fails, so the player can go on while the
    // popup asks.
    FakeGameServices& fake = startFake({{"boobsCollected", 300}});
    fake.finishInitialising();
    fake.failSignIn();
    harness->ms(500);
    EXPECT_EQ(record()["isLoaded"], true);
    EXPECT_EQ(record()["boobsCollected"], 300);
    EXPECT_EQ(dump()["popup"]["title"], "SIGN IN");

    tapOn("popupBtn1");  // OK: sign in again, and fail again
    // The first request came from the initialised notice, the second from the popup's button.
    EXPECT_EQ(fake.signInRequests, 2);
    fake.failSignIn("timeout");
    harness->ms(500);
    EXPECT_TRUE(logged("GAME SERVICES sign in failed: timeout"));
    EXPECT_EQ(dump()["popup"]["title"], "SIGN IN");
    // Just one popup: the second failure must not stack its own on top of the one answered.
    EXPECT_EQ(dump()["popupsOnStage"], nlohmann::json::array({"popup"}));

    tapOn("popupBtn2");  // cancel
    harness->ms(500);
    EXPECT_TRUE(dump()["popupsOnStage"].empty());
    // Cancelling sends no further request, and the record stays with the device.
    EXPECT_EQ(fake.signInRequests, 2);
    EXPECT_EQ(record()["loadFrom"], "local");
}

TEST_F(GameServicesTest, ASignInFromThePopupPutsTheDevicesRecordIntoANewSavedGame) {
    FakeGameServices& fake = startFake({{"boobsCollected", 300}});
    fake.finishInitialising();
    fake.failSignIn();
    harness->ms(500);
    // Changed in memory only, without a save: the store still says 300. A new saved game holding
    // 350 proves that it is filled from the live record and not from a second reading of the
    // store.
    UserDataManager::getInstance().boobsCollected = 350;  // earned since the local load
    tapOn("popupBtn1");
    fake.succeedSignIn();
    fake.notices().listed({});
    fake.notices().created({"org.pinkflight.game_1", "", ""});
    ASSERT_EQ(fake.saveRequests.size(), 1u);
    EXPECT_EQ(contents(fake.saveRequests[0])["boobsCollected"], 350);
}

TEST_F(GameServicesTest, TheFirstListedSavedGameIsOpenedAndTheLastOneOpenedWins) {
    FakeGameServices& fake = signedIn();
    const SavedGame first = game("someone_else", {{"boobsCollected", 1}});
    const SavedGame second = game("org.pinkflight.game_1", {{"boobsCollected", 2}});
    // The order matters: the game opens the first entry whatever its name, even though the second
    // bears the name the game gives its own.
    fake.notices().listed({first, second});
    ASSERT_EQ(fake.openRequests.size(), 1u);
    EXPECT_EQ(fake.openRequests[0].uniqueName, "someone_else");
    // The notice may carry more than one saved game. They are taken in order, each replacing the
    // one before, so the balance goes to 1 and then 2, and the last one becomes the target of
    // later saves.
    fake.notices().opened({first, second});
    EXPECT_EQ(record()["boobsCollected"], 2);
    EXPECT_EQ(dump()["services"]["cloud"]["target"], "org.pinkflight.game_1");
    EXPECT_TRUE(logged("Enyem a regi: {\"boobsCollected\":1}"));
    UserDataManager::getInstance().saveUserData();
    ASSERT_EQ(fake.saveRequests.size(), 1u);
    EXPECT_EQ(fake.saveRequests[0].uniqueName, "org.pinkflight.game_1");

    // A saved game chosen in the platform's screen takes the next saves; nothing is loaded.
    fake.notices().chosen(game("chosen", {{"boobsCollected", 3}}));
    EXPECT_EQ(record()["boobsCollected"], 2);
    UserDataManager::getInstance().saveUserData();
    EXPECT_EQ(fake.saveRequests.back().uniqueName, "chosen");
}

TEST_F(GameServicesTest, SavedGamesOutOfReachLeaveTheRecordOnTheDevice) {
    struct Case {
        const char* what;
        std::function<void(FakeGameServices&)> fail;
        const char* line;
    };
    const Case cases[] = {
        {"listing fails", [](FakeGameServices& f) { f.notices().listFailed("offline"); },
         "SAVED GAMES LOAD ERROR offline"},
        {"opening fails",
         [](FakeGameServices& f) {
             // Opening can fail only after a list with something in it. The 9 listed here must not
             // reach the record, which keeps the device's 321.
             f.notices().listed({game("org.pinkflight.game_1", {{"boobsCollected", 9}})});
             f.notices().openFailed("conflict");
         },
         "SAVED GAMES OPEN ERROR conflict"},
        {"creating fails",
         [](FakeGameServices& f) {
             // An empty list makes the game ask for a new saved game, the request that then fails.
             // The device's record is already loaded by then, so the failure only moves the saves
             // back to the device.
             f.notices().listed({});
             f.notices().createFailed("quota");
         },
         "SAVED GAMES CREATE ERROR quota"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        FakeGameServices& fake = signedIn({{"boobsCollected", 321}});
        c.fail(fake);
        EXPECT_TRUE(logged(c.line));
        EXPECT_EQ(record()["isLoaded"], true);
        // Signing in had set this to the cloud. It has to go back, as it goes together with where
        // the next save is written.
        EXPECT_EQ(record()["loadFrom"], "local");
        EXPECT_EQ(record()["boobsCollected"], 321);
        EXPECT_EQ(dump()["home"]["buttons"]["playBtn"]["enabled"], true);
        // Saves go to the device again.
        UserDataManager::getInstance().boobsCollected = 322;
        UserDataManager::getInstance().saveUserData();
        EXPECT_EQ(UserDataManager::getInstance().localStore().get("boobsCollected"), 322);
        EXPECT_TRUE(fake.saveRequests.empty());
    }
}

TEST_F(GameServicesTest, ASaveBeforeTheSavedGameIsOpenIsWrittenOnceItIs) {
    FakeGameServices& fake = startFake({{"boobsCollected", 100}});
    fake.finishInitialising();
    // The failed sign-in loads the device's 100, so there is a record in play, and something to
    // save, while the later sign-in is still fetching the saved game.
    fake.failSignIn();
    harness->ms(500);
    tapOn("popupBtn1");
    fake.succeedSignIn();
    fake.notices().listed({game("org.pinkflight.game_1", {{"boobsCollected", 50}})});
    UserDataManager::getInstance().saveUserData();  // e.g. a fight ends meanwhile
    EXPECT_TRUE(fake.saveRequests.empty());
    // With no open saved game to write to, the save is only remembered as a flag. The record's
    // values are not copied, which is why the write below carries what the record holds by then.
    EXPECT_TRUE(dump()["services"]["cloud"]["savePending"].get<bool>());
    fake.notices().opened({game("org.pinkflight.game_1", {{"boobsCollected", 50}})});
    // One write for the pending save, made after the loading: it carries 50, where a write made
    // before it would have put the device's 100 over the saved game.
    ASSERT_EQ(fake.saveRequests.size(), 1u);
    // The saved game's record replaces the device's, and that is what is written.
    EXPECT_EQ(contents(fake.saveRequests[0])["boobsCollected"], 50);
    EXPECT_FALSE(dump()["services"]["cloud"]["savePending"].get<bool>());
}

TEST_F(GameServicesTest, ScoresAndLeaderboardsWhileNotSignedInAreLoggedAndDropped) {
    FakeGameServices& fake = startFake();
    // From here a sign-in has been asked for but not answered, so the service is running with no
    // player.
    fake.finishInitialising();
    main->submitScore(12345, RunHost::Leaderboard::Distance);
    main->submitScore(17, RunHost::Leaderboard::Fight);
    tapOn("highScoreBtn1");
    // The score is logged with its leaderboard's id even when it is dropped, so this line alone
    // does not mean it was sent.
    EXPECT_TRUE(logged("submitScore( 12345, pinkflight_distance )"));
    EXPECT_TRUE(logged("submitScore( 17, pinkflight_fight )"));
    EXPECT_TRUE(logged("GAME SERVICES: not signed in"));
    fake.succeedSignIn();
    // Completes the sign-in's path with an empty list, so anything kept back from before would
    // have had its chance to be sent.
    fake.notices().listed({});
    EXPECT_TRUE(fake.submitted.empty());  // nothing was queued
    EXPECT_TRUE(fake.shownLeaderboards.empty());

    main->submitScore(20, RunHost::Leaderboard::Fight);
    tapOn("highScoreBtn2");
    // Exactly one, the 20 just submitted: the 12345 and the 17 from before the sign-in are gone
    // for good.
    ASSERT_EQ(fake.submitted.size(), 1u);
    EXPECT_EQ(fake.submitted[0], std::make_pair(20.0, std::string("pinkflight_fight")));
    EXPECT_TRUE(logged("SUBMIT SCORE SUCCESS"));
    EXPECT_EQ(fake.shownLeaderboards, std::vector<std::string>{"pinkflight_fight"});
}

}  // namespace
}  // namespace pf::test
