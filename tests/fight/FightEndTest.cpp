/*
 * Plays whole fights inside the running application and checks what leaves the panel when a fight
 * ends. Taps on the cell count hits and start the countdown; the first tap after it runs out is
 * the finishing blow, which submits the score, saves the record and moves the count that decides
 * on interstitials. The game-over popup follows on the game clock, and its buttons call back into
 * the faked run. Tests therefore call startGame() first, then begin() or reset(), and step time by
 * frames instead of waiting. State is read from the JSON dumps of the panel and the popup. One
 * test checks only the panel's layout on several screens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "FightFixture.h"
#include "ui/GamePausedPopup.h"

namespace pf::test {
namespace {

using nlohmann::json;

/// The panel inside the whole game: the end of the fight reaches the application root, the
/// record, the leaderboard and the game-over popup.
class FightEndTest : public FightFixture {
  protected:
    json popupState() const {
        json j;
        main->gamePausedPopup->dump(j);
        return j;
    }
    /// Presses a popup button where it is now (down and up with no frame between).
    void pressPopupButton(const char* which) {
        // A button's x and y are relative to the popup panel, so the panel's own position is added
        // before the press goes to the stage. The position is read at the moment of the call, so
        // let the popup finish sliding in first.
        const json s = popupState();
        const json& b = s[which];
        const float x =
            s["panelX"].get<float>() + b["x"].get<float>() + b["width"].get<float>() / 2.0f;
        const float y =
            s["panelY"].get<float>() + b["y"].get<float>() + b["height"].get<float>() / 2.0f;
        h->press(x, y);
        h->release();
    }
    /// The quickest whole fight: one hit, the countdown, the finishing blow. Returns the
    /// game time of the blow.
    double quickFight() {
        // The tap starts the countdown, without which waitForTimeUp() would run out of frames and
        // fail. The time is read before the second tap because that tap lets a frame pass.
        tapCell();
        waitForTimeUp();
        const double at = now();
        tapCell();
        EXPECT_EQ(state()["state"], "ended");
        return at;
    }
    json savedStore() const {
        std::ifstream in(h->storeDir() / "QF-Vornhalt.json");
        // No file yet gives an empty object. Text that does not parse gives a discarded value
        // instead of an exception, so a caller's contains() is false in both cases and the test
        // fails cleanly.
        if (!in) {
            return json::object();
        }
        return json::parse(in, nullptr, false);
    }
    /// The cloud bank lies under every place a figure may stand (30 to 80 k above B), from
    /// the screen's left edge to its right one: its crest tiles leave no gap, its body runs
    /// from under them to the bottom.
    void expectGroundUnderEveryStand(float W, float B, float k) {
        const auto* ground = dynamic_cast<const Container*>(fight->childByName("ground").get());
        // An ASSERT here returns from this helper only; the calling test goes on with its next
        // line and ends up failed.
        ASSERT_NE(ground, nullptr);
        std::vector<Rect> tiles;
        Rect body;
        for (std::size_t i = 0; i < ground->numChildren(); ++i) {
            const DisplayObject& part = *ground->childAt(i);
            // Hidden parts cover nothing, so counting them could hide a gap.
            if (!part.visible) {
                continue;
            }
            // The bounds go up to the stage and back down into the panel's own units, the units of
            // W, B and k. This cancels the holder's scale, whatever it is.
            const Rect box = part.globalTransform().applyBounds(part.localBounds());
            const Rect inFight = fight->globalTransform().inverted().applyBounds(box);
            if (part.name == "groundCrest") {
                tiles.push_back(inFight);
            } else {
                body = inFight;
            }
        }
        ASSERT_FALSE(tiles.empty());
        // The gap check compares neighbours, so the tiles must be in order from left to right,
        // whatever order they were added in.
        std::sort(tiles.begin(), tiles.end(),
                  [](const Rect& a, const Rect& b) { return a.x < b.x; });
        EXPECT_LE(tiles.front().x, 0.0f);
        for (std::size_t i = 1; i < tiles.size(); ++i) {
            EXPECT_LE(tiles[i].x, tiles[i - 1].x + tiles[i - 1].w) << "a gap after tile " << i;
        }
        EXPECT_GE(tiles.back().x + tiles.back().w, W);
        const float crestBottom = tiles.front().y + tiles.front().h;
        // Lobes reach up to the crest's top; its solid part starts 24 k lower.
        EXPECT_LE(tiles.front().y + 24.0f * k, B - 80.0f * k + 1e-3f);
        EXPECT_LE(body.x, 0.0f);
        EXPECT_GE(body.x + body.w, W);
        EXPECT_LE(body.y, crestBottom);
        EXPECT_GE(body.y + body.h, B);
    }
    // Counts whole lines that are equal, where logged() stops at the first one; this is how a test
    // can tell one save from two.
    std::size_t countLogged(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : log) {
            n += l == line ? 1 : 0;
        }
        return n;
    }
};

TEST_F(FightEndTest, TheLayoutFollowsTheBattleFrameOnEveryScreen) {
    startGame();
    const Frame& frame = h->engine().assets().frame("battleBg");
    // The figures below are worked out for the generated pictures' sizes.
    ASSERT_FLOAT_EQ(frame.width, 712.0f);
    ASSERT_FLOAT_EQ(frame.height, 320.0f);
    ASSERT_FLOAT_EQ(h->engine().assets().frame("endGameHitCountBg").width, 104.0f);
    ASSERT_FLOAT_EQ(h->engine().assets().frame("endGameBettleSpeech1").width, 140.0f);
    ASSERT_FLOAT_EQ(h->engine().assets().frame("endGameBettleSpeech2").width, 140.0f);
    UserDataManager::getInstance().selectedSkin = "character_tolvane";

    // W and H are the screen divided by the panel's scale: with a banner of 40 the scale is 0.875,
    // so 480 becomes 548.5714 and 320 becomes 365.7143. In these rows k is the larger of W / 712
    // and H / 320, and frameX centres the frame: (548.5714 - 712 * 1.142857) / 2 = -132.57,
    // rounded to -133. B is the frame's bottom, frameY + 320 * k.
    struct Case {
        float screenW, screenH;
        int banner;
        float W, H, k, frameX, frameY, B;
        float plateX, plateY, cellX, cellY, fighterY, gorskX, timerY, countX, countY;
        float spectatorY, bubble1X, bubble2X, bubbleY;
    };
    const Case cases[] = {
        // The plain design screen: the frame is as high as the screen and wider.
        {480, 320, 0,   480, 320, 1,   -116, 0,  320, 188, 91,
         240, 269, 270, 424, 45,  230, 92,   50, 25,  315, 153},
        {568, 320, 0,   568, 320, 1,   -72, 0,  320, 232, 91,
         284, 269, 270, 512, 45,  274, 92,  50, 47,  381, 153},
        // A banner: the panel's scale is 280 / 320 and the screen 365.7 run units high.
        {480, 320, 40,  548.5714f, 365.7143f, 1.142857f, -133, 0,  365.7143f, 222, 104,
         274, 307, 309, 493,       39,        264,       105,  44, 28.5714f,  360, 175},
        // A screen wider than the frame: it is scaled to the width, its top off screen.
        {800, 320, 0,   800, 320, 1.123596f, 0,  -40, 319.5506f, 348,       62,
         400, 262, 263, 744, 45,  390,       63, 50,  93.2584f,  549.4382f, 132},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenW) + " x " + std::to_string(c.screenH) + " banner " +
                     std::to_string(c.banner));
        // The sizes must be in place before reset(), which lays the panel out from them. The
        // holder keeps the scale it was given in makeFight(); the checks read panel units and do
        // not depend on it.
        Assets::realBaseWidth = c.screenW;
        Assets::realBaseHeight = c.screenH;
        main->bannerHeight = c.banner;
        fight->reset(1.0, 2.0);
        const json s = state();
        const json& l = s["layout"];
        EXPECT_NEAR(l["scale"].get<float>(), (c.screenH - c.banner) / 320.0f, 1e-5);
        EXPECT_NEAR(l["W"].get<float>(), c.W, 1e-3);
        EXPECT_NEAR(l["H"].get<float>(), c.H, 1e-3);
        EXPECT_NEAR(l["k"].get<float>(), c.k, 1e-5);
        EXPECT_FLOAT_EQ(l["frameX"].get<float>(), c.frameX);
        EXPECT_FLOAT_EQ(l["frameY"].get<float>(), c.frameY);
        EXPECT_NEAR(l["B"].get<float>(), c.B, 1e-3);

        auto at = [this](const char* name) { return fight->childByName(name); };
        EXPECT_FLOAT_EQ(at("hitCountBg")->x, c.plateX);
        EXPECT_FLOAT_EQ(at("hitCountBg")->y, c.plateY);
        EXPECT_FLOAT_EQ(s["cell"]["x"].get<float>(), c.cellX);
        EXPECT_FLOAT_EQ(s["cell"]["y"].get<float>(), c.cellY);
        // The hit area is placed by its top left corner, 40 wide and 33 high, standing on the
        // cell's anchor.
        EXPECT_FLOAT_EQ(s["hitArea"]["x"].get<float>(), c.cellX - 20.0f);
        EXPECT_FLOAT_EQ(s["hitArea"]["y"].get<float>(), c.cellY - 33.0f);
        EXPECT_FLOAT_EQ(s["brelm"]["x"].get<float>(), 56.0f);
        EXPECT_FLOAT_EQ(s["brelm"]["y"].get<float>(), c.fighterY);
        // Gorsk mirrors Brelm's 56 units from the other edge, rounded: 548.5714 - 56 = 492.57
        // gives 493.
        EXPECT_FLOAT_EQ(s["gorsk"]["x"].get<float>(), c.gorskX);
        EXPECT_FLOAT_EQ(s["gorsk"]["y"].get<float>(), c.fighterY);
        const auto timer = std::dynamic_pointer_cast<TextField>(at("timeTf"));
        ASSERT_NE(timer, nullptr);
        EXPECT_FLOAT_EQ(timer->x, 0.0f);
        EXPECT_FLOAT_EQ(timer->y, c.timerY);
        EXPECT_NEAR(timer->boxWidth(), c.W, 1e-3);
        EXPECT_FLOAT_EQ(timer->boxHeight(), 44.0f);
        EXPECT_FLOAT_EQ(at("hitCountTf")->x, c.countX);
        EXPECT_FLOAT_EQ(at("hitCountTf")->y, c.countY);
        EXPECT_FLOAT_EQ(s["spectator"]["x"].get<float>(), 20.0f);
        EXPECT_FLOAT_EQ(s["spectator"]["y"].get<float>(), c.spectatorY);
        EXPECT_NEAR(s["bubbles"][0]["x"].get<float>(), c.bubble1X, 1e-3);
        EXPECT_NEAR(s["bubbles"][1]["x"].get<float>(), c.bubble2X, 1e-3);
        EXPECT_FLOAT_EQ(s["bubbles"][0]["y"].get<float>(), c.bubbleY);
        EXPECT_FLOAT_EQ(s["bubbles"][1]["y"].get<float>(), c.bubbleY);
        EXPECT_NEAR(at("bubble1")->scaleX, c.k, 1e-5);
        EXPECT_NEAR(at("bubble2")->scaleY, c.k, 1e-5);
        expectGroundUnderEveryStand(c.W, c.B, c.k);
    }
    // Drawing order of construction, back to front; only the hit area takes touches.
    EXPECT_EQ(state()["depthOrder"],
              json({"ground", "hitCountBg", "cell", "hitArea", "explosion1", "explosion2", "gorsk",
                    "brelm", "timeTf", "hitCountTf", "spectator", "bubble1", "bubble2"}));
    for (std::size_t i = 0; i < fight->numChildren(); ++i) {
        const auto& child = fight->childAt(i);
        if (child->name != "hitArea") {
            EXPECT_FALSE(child->touchable) << child->name;
        }
    }
    EXPECT_EQ(state()["hitArea"]["touchable"], false) << "closed until start()";
    fight->start();
    EXPECT_EQ(state()["hitArea"]["touchable"], true);
    const auto timer = std::dynamic_pointer_cast<TextField>(fight->childByName("timeTf"));
    const auto count = std::dynamic_pointer_cast<TextField>(fight->childByName("hitCountTf"));
    EXPECT_EQ(timer->font(), h->engine().assets().font("munro150"));
    EXPECT_FLOAT_EQ(timer->fontSize(), 38.0f);
    EXPECT_EQ(timer->color, Color::hex(0x061122));
    EXPECT_EQ(count->font(), h->engine().assets().font("munroPinkBorder120"));
    EXPECT_FLOAT_EQ(count->fontSize(), 30.0f);
    EXPECT_EQ(count->color, Color::hex(0xFFFFFF));
    EXPECT_FLOAT_EQ(count->boxWidth(), 59.0f);
    EXPECT_FLOAT_EQ(count->boxHeight(), 39.0f);
}

TEST_F(FightEndTest, TenSecondsOfTapsAndTheBlowGiveTheFiguresShownSubmittedAndSaved) {
    startGame(40);  // a banner: the run and the popup use the height above it
    begin(25.5, 120.5);
    int taps = 0;
    // A tap and the three frames after it take about four frames, some 15 taps a second, so ten
    // seconds give about 150 hits.
    while (state()["phase"] != 2) {
        tapCell();
        ++taps;
        h->frames(3);
    }
    EXPECT_GT(taps, 100);
    EXPECT_FALSE(logged("SAVING USER DATA TO LOCAL STORE"));
    const double blowAt = now();
    tapCell();  // the finishing blow is a hit too
    const int hits = taps + 1;
    json s = state();
    EXPECT_EQ(s["state"], "ended");
    EXPECT_EQ(s["hits"], hits);
    EXPECT_EQ(s["hitCountText"], std::to_string(hits));
    EXPECT_TRUE(logged("submitScore( " + std::to_string(hits) + ", pinkflight_fight )"));
    EXPECT_EQ(countLogged("SAVING USER DATA TO LOCAL STORE"), 1u);
    // Saved at the blow, with the blow's own mission credit in it.
    const json store = savedStore();
    ASSERT_TRUE(store.contains("missionsData"));
    // Progress equals the hits only while they stay below the 250 of the mission's first stage; on
    // reaching it the progress starts again from 0. A faster tapping rate here could break this
    // line.
    EXPECT_DOUBLE_EQ(store["missionsData"]["mission3Progress"].get<double>(), hits);
    EXPECT_EQ(Main::gameplaysCount, 1u);

    // The game-over popup 1200 ms after the blow, centred above the banner.
    while (now() < blowAt + 1190.0) {
        EXPECT_FALSE(main->gamePausedPopup->isOpen()) << now() - blowAt;
        h->frames(1);
    }
    h->ms(20);
    ASSERT_TRUE(main->gamePausedPopup->isOpen());
    h->ms(400);
    const json p = popupState();
    EXPECT_EQ(p["mode"], "gameOver");
    EXPECT_EQ(p["title"], "gameOverTitle");
    EXPECT_EQ(p["btn1"]["picture"], "homeBtn");
    EXPECT_EQ(p["btn2"]["picture"], "replayBtn");
    EXPECT_EQ(p["hits"]["text"], std::to_string(hits));
    // The score of 25.5 is shown without its fraction, while the distance of 120.5 keeps it.
    EXPECT_EQ(p["orbs"]["text"], "25");
    EXPECT_EQ(p["distance"]["text"], "120.5 m");
    const float panelH = h->engine().assets().frame("storePopupBg").height;
    // Adding 0.5 before the floor rounds to the nearest whole unit. The centre is that of the 280
    // units above the banner, 140, not of the whole screen.
    EXPECT_FLOAT_EQ(p["panelY"].get<float>(),
                    std::floor((320.0f - 40.0f) / 2.0f - panelH / 2.0f + 0.5f));
    EXPECT_TRUE(run->calls.empty()) << "the run is left alone until a button is pressed";
    EXPECT_EQ(interstitials, 0);
}

TEST_F(FightEndTest, OneTapThenWaitingNeedsOneMoreTapAfterTheTimeIsUp) {
    startGame();
    begin();
    tapCell();
    // Three times the countdown's length, to show that time alone neither ends the fight nor
    // submits a score.
    h->ms(30000);
    EXPECT_EQ(state()["state"], "timeUp");
    EXPECT_FALSE(main->gamePausedPopup->isOpen());
    EXPECT_FALSE(logged("submitScore( 1, pinkflight_fight )"));
    tapCell();
    EXPECT_TRUE(logged("submitScore( 2, pinkflight_fight )"));
    h->ms(1300);
    ASSERT_TRUE(main->gamePausedPopup->isOpen());
    h->ms(400);
    EXPECT_EQ(popupState()["hits"]["text"], "2");
}

TEST_F(FightEndTest, EverySecondFinishedFightShowsAnInterstitial1100msAfterTheBlow) {
    startGame();
    // The faked run only notes its calls, so without this the replay button would leave the panel
    // in its ended state.
    run->onStartNewGame = [this] {
        fight->reset(1.0, 2.0);
        fight->start();
    };
    begin();
    // The blow raises the count to 1 on odd fights; on even ones it is back at 0 and an
    // interstitial becomes due, so the total goes 0, 1, 1, 2.
    const unsigned countAfter[] = {1, 0, 1, 0};
    const int adsAfter[] = {0, 1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("fight " + std::to_string(i + 1));
        const int adsBefore = interstitials;
        const double blowAt = quickFight();
        EXPECT_EQ(Main::gameplaysCount, countAfter[i]);
        // Leaves the loop before 1080 ms plus one frame, about 1097, which is still short of 1100;
        // the 30 ms that follow cross it.
        while (now() < blowAt + 1080.0) {
            h->frames(1);
        }
        EXPECT_EQ(interstitials, adsBefore) << "not before 1100 ms";
        h->ms(30);
        EXPECT_EQ(interstitials, adsAfter[i]);
        h->ms(600);  // the popup has slid in
        ASSERT_TRUE(main->gamePausedPopup->isOpen());
        pressPopupButton("btn2");
        // Long enough for the 400 ms that the popup leaves between hiding the old game and
        // starting the new one.
        h->ms(1000);
        ASSERT_EQ(state()["state"], "waiting") << "replay began the next fight";
        EXPECT_EQ(interstitials, adsAfter[i]);
    }
}

TEST_F(FightEndTest, HomeAndReplayLeaveThroughTheRun) {
    struct Case {
        const char* button;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"btn1", {"goBackToHome"}},
        {"btn2", {"hideGameState", "startNewGame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        startGame();
        // Set after startGame(), which loads the record, and before begin(), whose reset() picks
        // the spectator. A plain skin would give no spectator to watch bobbing.
        UserDataManager::getInstance().selectedSkin = "character_tolvane";
        begin();
        ASSERT_EQ(state()["spectator"]["bobbing"], true);
        quickFight();
        h->ms(1200 + 400);
        ASSERT_TRUE(main->gamePausedPopup->isOpen());
        EXPECT_EQ(state()["spectator"]["bobbing"], true) << "it watches until the player leaves";
        const double pressAt = now();
        pressPopupButton(c.button);
        // No frame has passed since the press, so the bobbing must stop in the button's own
        // handling.
        EXPECT_EQ(state()["spectator"]["bobbing"], false);
        h->ms(1000);
        EXPECT_EQ(run->names(), c.calls);
        EXPECT_FALSE(main->gamePausedPopup->isOpen());
        ASSERT_FALSE(run->calls.empty());
        EXPECT_DOUBLE_EQ(run->calls.front().ms, pressAt);
        if (c.calls.size() == 2) {
            const double delay = run->calls[1].ms - run->calls[0].ms;
            // The second call waits on a timer that can only fire on a frame, hence up to one
            // frame late.
            EXPECT_GE(delay, 400.0 - 1e-6);
            EXPECT_LT(delay, 400.0 + Engine::kFrameMs + 1e-6);
        }
        // Start again from a fresh game for the next case.
        EXPECT_TRUE(h->engine().assets().missingNames().empty());
        // The panel goes first, as it uses the application root, the run and the engine; the
        // harness that owns the engine and clock goes last. Resetting the gameplay count keeps the
        // second case from being a second finished fight with an interstitial.
        fight.reset();
        holder.reset();
        main.reset();
        run.reset();
        h.reset();
        UserDataManager::resetInstance();
        Main::gameplaysCount = 0;
    }
}

TEST_F(FightEndTest, NonFiniteFiguresFromTheRunAreLoggedAndShownAsZero) {
    startGame();
    // Drops whatever start-up logged, so the two warnings counted below come from begin() with its
    // two bad figures.
    warnings.clear();
    begin(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(warnings.size(), 2u);
    quickFight();
    h->ms(1200 + 400);
    const json p = popupState();
    EXPECT_EQ(p["orbs"]["text"], "0");
    EXPECT_EQ(p["distance"]["text"], "0 m");
    EXPECT_EQ(p["hits"]["text"], "2");
}

}  // namespace
}  // namespace pf::test
