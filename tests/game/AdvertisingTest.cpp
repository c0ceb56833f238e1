/*
 * Runs the whole game on a virtual clock and checks what advertisements do to it: a banner takes
 * height from the run, an interstitial is due after every second fight, and the sounds stop while
 * one is presented. The fakes are handed to the game at the start and driven afterwards through
 * pointers kept by the fixture, so a notice such as deliverBanner() takes effect at once, without
 * a frame. The desktop's placeholders, in the last test, need frames and time instead. Results are
 * read from the state dump, the log and the fakes' counters.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "services/DeveloperAdvertising.h"
#include "services/FakeAdvertising.h"
#include "services/FakeReachability.h"

namespace pf::test {
namespace {

class AdvertisingTest : public GameFixture {
  protected:
    /// Starts the game (960 × 640: asset scale 2) with fake advertising and reachability.
    void startWithAds() {
        auto ads = std::make_unique<FakeAdvertising>();
        auto net = std::make_unique<FakeReachability>();
        // The addresses are taken before the moves: start() passes both services on to Main and
        // leaves the fixture's own pointers empty.
        fake = ads.get();
        netFake = net.get();
        advertising = std::move(ads);
        reachability = std::move(net);
        start();
    }
    void playARun() {
        tapOn("playBtn");
        harness->ms(1000);
        ASSERT_NE(main->currentRun(), nullptr);
    }
    /// Two finished fights, as the fight counts them, and the advertisement it then asks for.
    void twoFightsOver() {
        // Expects an even number of fights so far: the first of a pair answers false and the
        // second true, which is when an advertisement is due.
        EXPECT_FALSE(main->fightFinished());
        EXPECT_TRUE(main->fightFinished());
        main->showInterstitialAd();
    }
    int bannerLines() const {
        int n = 0;
        for (const auto& l : log) {
            // Searching backwards from position 0 can match at the start of the line only, so the
            // same words further in do not count.
            n += l.rfind("BANNER: ", 0) == 0 ? 1 : 0;
        }
        return n;
    }

    // Not owned here. Both are good only while the game that took the services lives, and
    // startWithAds() sets them anew for the next one.
    FakeAdvertising* fake = nullptr;
    FakeReachability* netFake = nullptr;
};

// With no service set, the fixture supplies UnsupportedAdvertising. Asking for an interstitial
// must then do nothing, not even log.
TEST_F(AdvertisingTest, WithoutAnAdvertisingServiceTheGameHasTheWholeScreen) {
    start();
    main->showInterstitialAd();
    playARun();
    EXPECT_EQ(main->bannerHeight, 0);
    EXPECT_FLOAT_EQ(dump()["stateData"]["scaleDiff"].get<float>(), 1.0f);
    EXPECT_EQ(dump()["advertising"]["supported"], false);
    EXPECT_FALSE(loggedContaining("Interstitial"));
}

TEST_F(AdvertisingTest, TheBannerKeepsItsHeightInPointsLessFiveFree) {
    startWithAds();
    EXPECT_EQ(fake->initialisedWith, "pinkflight_banner");
    EXPECT_EQ(fake->bannerRequests, 1);
    EXPECT_EQ(fake->interstitialRequests, std::vector<std::string>{"pinkflight_interstitial"});
    EXPECT_EQ(main->bannerHeight, 0);  // until a banner arrives
    struct Step {
        int px;
        int points;
        int lines;  ///< "BANNER: " lines so far
    };
    // At asset scale 2, 100 px are 50 points, less 5 is 45; 101 px give 45.5, which becomes 46.
    // The repeated 100 px changes nothing and logs no line, while 0 px gives 0, not -5.
    const Step steps[] = {{100, 45, 1}, {100, 45, 1}, {101, 46, 2}, {0, 0, 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.px);
        fake->deliverBanner(s.px);
        EXPECT_EQ(main->bannerHeight, s.points);
        EXPECT_EQ(bannerLines(), s.lines);
    }
}

TEST_F(AdvertisingTest, ABannerDuringARunRescalesItAtOnce) {
    startWithAds();
    playARun();
    EXPECT_FLOAT_EQ(dump()["stateData"]["scaleDiff"].get<float>(), 1.0f);
    fake->deliverBanner(100);
    // No frame in between: the run's scale follows the banner's notice itself.
    EXPECT_FLOAT_EQ(dump()["stateData"]["scaleDiff"].get<float>(), 275.0f / 320.0f);
    // The screen is 480 × 320 points. A banner of 45 leaves 275 of the height, so the run is drawn
    // at 275/320 and about 558.5 of its own points fit across the width.
    EXPECT_FLOAT_EQ(dump()["stateData"]["visibleWidth"].get<float>(), 480.0f * 320.0f / 275.0f);
}

TEST_F(AdvertisingTest, EverySecondFightShowsAnInterstitialNowOrAsSoonAsOneArrives) {
    struct Case {
        const char* what;
        bool ready;
    };
    for (const Case& c : {Case{"ready", true}, Case{"not ready, offline then online", false}}) {
        SCOPED_TRACE(c.what);
        // Google Test sets the fixture up once per test, not per case, so each case clears the
        // game, the log and the user data by hand.
        TearDown();
        SetUp();
        startWithAds();
        fake->ready = c.ready;
        twoFightsOver();
        if (c.ready) {
            EXPECT_EQ(fake->shown, 1);
            EXPECT_TRUE(logged("Interstitial is already Loaded -> show"));
            EXPECT_EQ(netFake->watches, 0);
            continue;
        }
        EXPECT_EQ(fake->shown, 0);
        EXPECT_TRUE(logged("Interstitial not Loaded -> cache"));
        EXPECT_EQ(netFake->watched, "https://www.example.org/");
        // Going offline must not use up the wait: only the online report sends the second request,
        // and the interstitial that answers it is shown on arrival because a call is still waiting
        // for it.
        netFake->report(false);
        EXPECT_EQ(fake->interstitialRequests.size(), 1u);  // only the one of the set-up
        netFake->report(true);
        EXPECT_EQ(fake->interstitialRequests.size(), 2u);
        fake->deliverInterstitial();
        EXPECT_EQ(fake->shown, 1);
        // One that arrives later, unasked, waits for the next call.
        fake->deliverInterstitial();
        EXPECT_EQ(fake->shown, 1);
        // The next pair of fights asks again: the monitor is not started twice.
        twoFightsOver();
        EXPECT_EQ(fake->shown, 2);
        EXPECT_EQ(netFake->watches, 1);
    }
}

TEST_F(AdvertisingTest, SoundsPauseExactlyWhileAFullScreenAdvertisementIsPresented) {
    startWithAds();
    SoundManager& sound = harness->engine().sound();
    EXPECT_FALSE(sound.pausedAll());
    fake->present();
    EXPECT_TRUE(sound.pausedAll());
    EXPECT_EQ(dump()["advertising"]["fullScreenAdShowing"], true);
    // The pause has to outlast ordinary frames, not just the moment of the notice.
    harness->ms(500);
    EXPECT_TRUE(sound.pausedAll());
    fake->dismiss();
    EXPECT_FALSE(sound.pausedAll());
    EXPECT_EQ(dump()["advertising"]["fullScreenAdShowing"], false);
    // The next one is asked for at once.
    EXPECT_EQ(fake->interstitialRequests.size(), 2u);
}

// The desktop's placeholders go through the same paths as a real service, on later frames.
TEST_F(AdvertisingTest,
       ThePlaceholderBannerShrinksARunAndThePlaceholderInterstitialPausesTheSounds) {
    struct Case {
        const char* what;
        bool tapClose;  ///< closed by its button, or else by itself
    };
    for (const Case& c : {Case{"closed by its button", true}, Case{"closed by itself", false}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        start();  // builds the harness; the placeholders need its engine
        // The first game goes before the user data is reset, so the second one loads afresh on the
        // same engine. That engine must stay, since the placeholders are built on it.
        main.reset();
        UserDataManager::resetInstance();
        advertising = std::make_unique<DeveloperAdvertising>(harness->engine(), 100);
        main =
            std::make_unique<Main>(harness->engine(), std::make_unique<UnsupportedGameServices>(),
                                   std::move(advertising), settings);
        harness->engine().dumpExtra = [this](nlohmann::json& out) { main->dump(out); };
        main->start();
        harness->frames(1);
        // Long enough for the home screen to fade in and for both placeholders to arrive; the 100
        // px banner gives 45 points, as the fake one does.
        harness->ms(600);
        EXPECT_EQ(main->bannerHeight, 45);
        EXPECT_EQ(dump()["advertising"]["interstitialReady"], true);
        playARun();
        EXPECT_FLOAT_EQ(dump()["stateData"]["scaleDiff"].get<float>(), 275.0f / 320.0f);

        SoundManager& sound = harness->engine().sound();
        main->showInterstitialAd();
        harness->frames(3);
        EXPECT_TRUE(sound.pausedAll());
        ASSERT_NE(find(harness->engine().stage(), "developerInterstitial"), nullptr);
        if (c.tapClose) {
            tapOn("developerInterstitialClose");
        } else {
            harness->ms(DeveloperAdvertising::AUTO_CLOSE_MS);
        }
        harness->frames(3);
        EXPECT_EQ(find(harness->engine().stage(), "developerInterstitial"), nullptr);
        EXPECT_FALSE(sound.pausedAll());
        // The next interstitial starts loading when this one closes, and the extra 100 ms keeps
        // the check clear of the exact moment it is ready.
        harness->ms(DeveloperAdvertising::LOAD_MS + 100);
        EXPECT_EQ(dump()["advertising"]["interstitialReady"], true);  // the next one
    }
}

}  // namespace
}  // namespace pf::test
