#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FightFixture.h"

namespace pf::test {
namespace {

using nlohmann::json;

/// The panel on its own: taps, fighters, countdown, the spectator and its clean-up.
class FightTapsTest : public FightFixture {
  protected:
    void SetUp() override {
        FightFixture::SetUp();
        startBare();
    }

    /// Inside the room a fighter keeps from the screen's edges, so that all of him shows.
    bool onScreen(float x) {
        const float W = state()["layout"]["W"].get<float>();
        return x >= EndGameFight::EDGE_ROOM && x <= W - EndGameFight::EDGE_ROOM;
    }
    float keptOnScreen(float x) {
        const float W = state()["layout"]["W"].get<float>();
        return std::clamp(x, EndGameFight::EDGE_ROOM, W - EndGameFight::EDGE_ROOM);
    }

    /// Position of a named child of the panel in the panel.
    Point childPos(const std::string& name) const {
        const auto c = fight->childByName(name);
        EXPECT_NE(c, nullptr) << name;
        return c ? Point{c->x, c->y} : Point{};
    }
    /// Index in the panel's drawing order (back to front).
    static int depthOf(const json& s, const std::string& name) {
        const json& order = s["depthOrder"];
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i] == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

TEST_F(FightTapsTest, OnlyATapOnTheOpenHitAreaIsAHit) {
    fight->reset(10.0, 20.0);
    h->ms(20);
    // Before start() the cell is closed.
    tapCell();
    EXPECT_EQ(state()["hits"], 0);
    EXPECT_EQ(state()["state"], "notStarted");
    EXPECT_EQ(state()["hitArea"]["touchable"], false);

    fight->start();
    h->ms(20);
    const json s = state();
    const float cx = s["cell"]["x"].get<float>();
    const float cy = s["cell"]["y"].get<float>();
    // The hit area is 40 × 33 above the cell's anchor: beside it and below it is no hit,
    // even where the cell's own picture is.
    const Point misses[] = {
        {cx - 25.0f, cy - 10.0f}, {cx + 25.0f, cy - 10.0f}, {cx, cy + 5.0f}, {cx, cy - 40.0f}};
    for (const Point& p : misses) {
        const Point g = fight->localToGlobal(p);
        h->tap(g.x, g.y);
    }
    EXPECT_EQ(state()["hits"], 0);
    EXPECT_EQ(state()["phase"], 0);
    EXPECT_EQ(state()["timerText"], "00:10");

    const Point in = fight->localToGlobal({cx - 19.0f, cy - 1.0f});
    h->tap(in.x, in.y);
    EXPECT_EQ(state()["hits"], 1);
    EXPECT_EQ(state()["hitCountText"], "1");
    EXPECT_EQ(state()["phase"], 1);
}

// The Enter key stands for a finger on the cell: it counts where a tap would, and only there.
TEST_F(FightTapsTest, AKeyTapCountsLikeAFingersTapWhileTheCellIsOpen) {
    fight->reset(10.0, 20.0);
    h->ms(20);
    fight->tapCell();
    EXPECT_EQ(state()["hits"], 0) << "before the start the cell is closed to keys too";
    fight->start();
    h->ms(20);
    fight->tapCell();
    h->frames(1);
    EXPECT_EQ(state()["hits"], 1);
    EXPECT_EQ(state()["phase"], 1);
}

TEST_F(FightTapsTest, TheFirstHitStartsTheCountdownWithEitherFighter) {
    for (const bool brelmFirst : {true, false}) {
        SCOPED_TRACE(brelmFirst ? "Brelm first" : "Gorsk first");
        sounds.clear();
        log.clear();
        begin();
        h->ms(1000);  // both bubbles have faded in
        json s = state();
        EXPECT_FLOAT_EQ(s["bubbles"][0]["alpha"].get<float>(), 1.0f);
        EXPECT_FLOAT_EQ(s["bubbles"][1]["alpha"].get<float>(), 1.0f);
        const float cx = s["cell"]["x"].get<float>();
        const json brelm = s["brelm"];
        const json gorsk = s["gorsk"];

        seedFirstStriker(brelmFirst);
        const double tapAt = now();
        tapCell();
        s = state();
        EXPECT_TRUE(logged("START!!!"));
        EXPECT_EQ(s["phase"], 1);
        EXPECT_EQ(s["state"], "countdown");
        EXPECT_EQ(s["lastPersonHit"], brelmFirst ? 1 : 2);
        // The first striker moves along the ground only; the other stays where he was.
        const json& striker = brelmFirst ? s["brelm"] : s["gorsk"];
        const json& other = brelmFirst ? s["gorsk"] : s["brelm"];
        EXPECT_FLOAT_EQ(striker["x"].get<float>(), brelmFirst ? cx - 46.0f : cx + 67.0f);
        EXPECT_EQ(striker["y"], (brelmFirst ? brelm : gorsk)["y"]);
        EXPECT_FLOAT_EQ(striker["scaleX"].get<float>(), 1.0f);
        EXPECT_EQ(striker["acting"], true);
        EXPECT_EQ(other["x"], (brelmFirst ? gorsk : brelm)["x"]);
        EXPECT_EQ(other["acting"], false);
        // Brelm and Gorsk start facing each other.
        EXPECT_EQ(s["brelm"]["facing"], "right");
        EXPECT_EQ(s["gorsk"]["facing"], "left");

        if (brelmFirst) {
            EXPECT_EQ(soundCount("fenzoThrow"), 0);
            h->ms(160);
            EXPECT_EQ(soundCount("hammerHit"), 0) << "the hammer is heard when it lands";
            h->ms(40);
            ASSERT_EQ(soundCount("hammerHit"), 1);
            const double delay = sounds.back().ms - tapAt;
            EXPECT_GE(delay, 200.0 - 1e-6);
            EXPECT_LT(delay, 200.0 + Engine::kFrameMs + 1e-6);
        } else {
            ASSERT_EQ(soundCount("fenzoThrow"), 1);
            EXPECT_DOUBLE_EQ(sounds.back().ms, tapAt);
            h->ms(400);
            EXPECT_EQ(soundCount("hammerHit"), 0);
        }
        h->ms(300);
        s = state();
        EXPECT_FLOAT_EQ(s["bubbles"][0]["alpha"].get<float>(), 0.0f);
        EXPECT_FLOAT_EQ(s["bubbles"][1]["alpha"].get<float>(), 0.0f);
    }
}

TEST_F(FightTapsTest, TheCellJumpsAndFadesInAfterEachHit) {
    begin();
    const json layout = state()["layout"];
    const float W = layout["W"].get<float>();
    const float B = layout["B"].get<float>();
    const float k = layout["k"].get<float>();
    std::vector<float> xs;
    for (int i = 0; i < 40; ++i) {
        tapCell();  // the finger's frame has run: the fade is 1/60 s into its 0.2 s
        const json s = state();
        const float x = s["cell"]["x"].get<float>();
        const float y = s["cell"]["y"].get<float>();
        EXPECT_LT(s["cell"]["alpha"].get<float>(), 0.2f);
        EXPECT_EQ(x, std::floor(x));
        EXPECT_EQ(y, std::floor(y));
        EXPECT_GE(x, 55.0f);
        EXPECT_LE(x, W - 55.0f);
        EXPECT_GE(y, std::floor(B - 80.0f * k));
        EXPECT_LE(y, B - 30.0f * k);
        EXPECT_FLOAT_EQ(s["hitArea"]["x"].get<float>(), x - 20.0f);
        EXPECT_FLOAT_EQ(s["hitArea"]["y"].get<float>(), y - 33.0f);
        EXPECT_EQ(s["hitArea"]["touchable"], true);
        xs.push_back(x);
        h->ms(200);
        EXPECT_FLOAT_EQ(state()["cell"]["alpha"].get<float>(), 1.0f);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_GT(std::unique(xs.begin(), xs.end()) - xs.begin(), 20) << "the cell keeps moving";
}

TEST_F(FightTapsTest, StrikesAlternateFacingTheCellAndTurnAboutWithin35Units) {
    begin();
    tapCell();  // the first hit
    int turnAbouts[3] = {0, 0, 0};
    int strikes[3] = {0, 0, 0};
    while (state()["phase"] == 1) {
        const json before = state();
        const float cx = before["cell"]["x"].get<float>();
        const float cy = before["cell"]["y"].get<float>();
        const int last = before["lastPersonHit"].get<int>();
        const float bx = before["brelm"]["x"].get<float>();
        const float gx = before["gorsk"]["x"].get<float>();
        const int explodesBefore = soundCount("fenzoExplode");
        tapCell();
        const json after = state();
        const int striker = last == 1 ? 2 : 1;
        ASSERT_EQ(after["lastPersonHit"], striker) << "the fighters take turns";
        ++strikes[striker];
        const char* who = striker == 1 ? "brelm" : "gorsk";
        const char* idle = striker == 1 ? "gorsk" : "brelm";
        const float reach = striker == 1 ? 46.0f : 67.0f;
        const float otherX = striker == 1 ? gx : bx;
        const float ownX = striker == 1 ? bx : gx;
        // He strikes from his own side of the cell, facing it, unless that brings him within
        // 35 units of the other or past the edge room of the screen; then from the far side.
        const float ownSide = (striker == 1 ? !(ownX < cx) : ownX > cx) ? 1.0f : -1.0f;
        const float x = after[who]["x"].get<float>();
        const float side = x > cx ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(x, keptOnScreen(cx + reach * side));
        EXPECT_FLOAT_EQ(after[who]["scaleX"].get<float>(), striker == 1 ? -side : side);
        if (side != ownSide) {
            const float own = cx + reach * ownSide;
            EXPECT_TRUE(std::fabs(otherX - own) < 35.0f || !onScreen(own))
                << "turned about for nothing at cell x " << cx;
            ++turnAbouts[striker];
        }
        EXPECT_FLOAT_EQ(after[who]["y"].get<float>(), cy - 3.0f);
        // Brelm swings at every turn of his. Gorsk goes on with a throw still under way
        // instead of starting another, and that one may land in the tap's own frame.
        const bool thrownLanded = striker == 2 && soundCount("fenzoExplode") > explodesBefore;
        EXPECT_TRUE(after[who]["acting"] == true || thrownLanded);
        EXPECT_EQ(after[idle]["x"], before[idle]["x"]);
        EXPECT_EQ(after[idle]["scaleX"], before[idle]["scaleX"]);
        // Whichever side he strikes from, he looks at the cell, and never from too near.
        EXPECT_EQ(after[who]["facing"], after[who]["x"].get<float>() < cx ? "right" : "left");
        EXPECT_GE(std::fabs(after["brelm"]["x"].get<float>() - after["gorsk"]["x"].get<float>()),
                  35.0f);
        EXPECT_TRUE(onScreen(after[who]["x"].get<float>())) << "cut off at cell x " << cx;
        h->frames(2);
    }
    EXPECT_GT(strikes[1], 20);
    EXPECT_GT(strikes[2], 20);
    EXPECT_GT(turnAbouts[1], 0) << "no tap made Brelm turn about";
    EXPECT_GT(turnAbouts[2], 0) << "no tap made Gorsk turn about";
}

TEST_F(FightTapsTest, DepthsFollowTheFightersAndTheCellDownTheScreen) {
    begin();
    int orders = 0;
    std::vector<std::string> seen;
    for (int i = 0; i < 60 && state()["phase"] != 2; ++i) {
        tapCell();
        const json s = state();
        const int brelm = depthOf(s, "brelm");
        const int gorsk = depthOf(s, "gorsk");
        const int cell = depthOf(s, "cell");
        const int area = depthOf(s, "hitArea");
        const int top = static_cast<int>(s["depthOrder"].size()) - 1;
        const float by = s["brelm"]["y"].get<float>();
        const float gy = s["gorsk"]["y"].get<float>();
        const float cy = s["cell"]["y"].get<float>();
        // The three are the top of the panel, the hit area above them.
        EXPECT_EQ(area, top);
        EXPECT_EQ(std::max({brelm, gorsk, cell}), top - 1);
        EXPECT_EQ(std::min({brelm, gorsk, cell}), top - 3);
        // Lower on the screen is nearer; on equal y Gorsk before Brelm, the cell before both.
        EXPECT_EQ(gorsk < brelm, gy < by) << "brelm y " << by << " gorsk y " << gy;
        EXPECT_EQ(cell > brelm, cy >= by);
        EXPECT_EQ(cell > gorsk, cy >= gy);
        std::string order = cell < std::min(brelm, gorsk)   ? "cell behind"
                            : cell > std::max(brelm, gorsk) ? "cell in front"
                                                            : "cell between";
        if (std::find(seen.begin(), seen.end(), order) == seen.end()) {
            seen.push_back(order);
        }
        ++orders;
        h->frames(3);
    }
    EXPECT_GT(orders, 30);
    EXPECT_EQ(seen.size(), 3u) << "the cell should have been seen behind, between and in front";
}

TEST_F(FightTapsTest, EachThrowExplodesWithTheOtherExplosionThanTheLastOne) {
    begin();
    seedFirstStriker(false);
    std::vector<int> used;
    bool thrownFacingRight = false;
    for (int throws = 0; throws < 7; ++throws) {
        if (throws > 0) {
            tapCell();  // Brelm
            ASSERT_EQ(state()["lastPersonHit"], 1);
        }
        tapCell();  // Gorsk
        json s = state();
        ASSERT_EQ(s["lastPersonHit"], 2);
        const float gx = s["gorsk"]["x"].get<float>();
        const float gy = s["gorsk"]["y"].get<float>();
        const float gs = s["gorsk"]["scaleX"].get<float>();
        thrownFacingRight = thrownFacingRight || gs < 0.0f;
        const int explodesBefore = soundCount("fenzoExplode");
        h->ms(350);  // the throw: 14 frames at 35 a second
        EXPECT_EQ(soundCount("fenzoExplode"), explodesBefore);
        h->ms(100);
        s = state();
        EXPECT_EQ(soundCount("fenzoExplode"), explodesBefore + 1);
        EXPECT_EQ(s["gorsk"]["acting"], false) << "back to idle";
        int shown = -1;
        for (int i = 0; i < 2; ++i) {
            if (s["explosions"][i]["playing"] == true) {
                EXPECT_EQ(shown, -1) << "one explosion per throw";
                shown = i;
            }
        }
        ASSERT_NE(shown, -1);
        EXPECT_FLOAT_EQ(s["explosions"][shown]["x"].get<float>(), gx - 58.0f * gs);
        EXPECT_FLOAT_EQ(s["explosions"][shown]["y"].get<float>(), gy - 20.0f);
        used.push_back(shown);
        h->ms(400);  // the explosion has played and is gone
        EXPECT_EQ(state()["explosions"][shown]["visible"], false);
    }
    EXPECT_EQ(used, (std::vector<int>{0, 1, 0, 1, 0, 1, 0}));
    EXPECT_TRUE(thrownFacingRight) << "the explosion should also be seen on Gorsk's other side";
}

TEST_F(FightTapsTest, AThrowAlwaysFinishesAndEveryTapCountsWhateverTheTappingRate) {
    // Gorsk's throw is 14 frames at 35 a second: 400 ms from its start to its explosion.
    // Above five taps a second his turns come round faster than that.
    const int rates[] = {2, 5, 8, 12};  // taps a second
    for (const int rate : rates) {
        SCOPED_TRACE(std::to_string(rate) + " taps a second");
        sounds.clear();
        UserDataManager::getInstance().missionsData["mission3Progress"] = 0.0;
        begin();
        seedFirstStriker(false);  // the first tap is a throw

        // Each frame after which "fenzoExplode" was asked for shows an explosion playing
        // in front of Gorsk.
        int explosionsSeen = 0;
        auto frame = [&] {
            const int before = soundCount("fenzoExplode");
            h->frames(1);
            if (soundCount("fenzoExplode") == before) {
                return;
            }
            const json s = state();
            const float ex =
                s["gorsk"]["x"].get<float>() - 58.0f * s["gorsk"]["scaleX"].get<float>();
            const float ey = s["gorsk"]["y"].get<float>() - 20.0f;
            bool shown = false;
            for (const json& e : s["explosions"]) {
                shown = shown || (e["playing"] == true && e["visible"] == true &&
                                  e["x"].get<float>() == ex && e["y"].get<float>() == ey);
            }
            EXPECT_TRUE(shown) << "no explosion in front of Gorsk at " << now() << " ms";
            ++explosionsSeen;
        };

        // A tap (finger down, up a frame later) every 1000 / rate ms, from the first hit
        // through the countdown to the finishing blow.
        const double firstTapAt = now();
        int taps = 0;
        while (state()["state"] != "ended") {
            ASSERT_LT(taps, 20 * rate) << "the fight should have ended";
            while (now() + 1e-6 < firstTapAt + taps * 1000.0 / rate) {
                frame();
            }
            const Point p = hitAreaCentre();
            h->press(p.x, p.y);
            ++taps;
            frame();
            h->release();
        }
        const double fightSeconds = (now() - firstTapAt) / 1000.0;
        for (int i = 0; i < 60; ++i) {  // the last throw lands
            frame();
        }

        const json s = state();
        EXPECT_EQ(s["hits"], taps);
        EXPECT_EQ(s["hitCountText"], std::to_string(taps));
        EXPECT_DOUBLE_EQ(Missions::progress(2), taps);

        std::vector<double> throws;
        std::vector<double> explodes;
        for (const SoundEvent& e : sounds) {
            if (e.id == "fenzoThrow") {
                throws.push_back(e.ms);
            } else if (e.id == "fenzoExplode") {
                explodes.push_back(e.ms);
            }
        }
        // A turn that finds Gorsk idle starts a throw, so one starts at least every 400 ms
        // and two taps; none is cut short: each explodes 400 ms (to the next frame) after
        // it began, before the next one begins.
        EXPECT_GE(throws.size(), static_cast<std::size_t>(fightSeconds / (0.4 + 2.0 / rate)));
        EXPECT_EQ(explodes.size(), throws.size());
        EXPECT_EQ(explosionsSeen, static_cast<int>(explodes.size()));
        for (std::size_t i = 0; i < std::min(throws.size(), explodes.size()); ++i) {
            const double flight = explodes[i] - throws[i];
            EXPECT_GE(flight, 400.0 - 1e-6) << "throw " << i;
            EXPECT_LT(flight, 400.0 + Engine::kFrameMs + 1e-6) << "throw " << i;
            if (i + 1 < throws.size()) {
                EXPECT_LE(explodes[i], throws[i + 1]) << "throw " << i;
            }
        }
        h->ms(2000);
    }
}

TEST_F(FightTapsTest, TheCountdownShowsTheSecondsAndNeverEndsTheFight) {
    for (int fight = 0; fight < 2; ++fight) {
        SCOPED_TRACE("fight " + std::to_string(fight + 1));
        begin();
        // Nobody taps: the countdown waits.
        h->ms(12000);
        EXPECT_EQ(state()["timerText"], "00:10");
        EXPECT_EQ(state()["state"], "waiting");

        tapCell();
        h->ms(480);  // half a second after the first hit
        const char* shown[] = {"00:10", "00:09", "00:08", "00:07", "00:06", "00:05",
                               "00:04", "00:03", "00:02", "00:01", "00:00"};
        for (int second = 0; second <= 10; ++second) {
            const json s = state();
            EXPECT_EQ(s["timerText"], shown[second]) << second << " s";
            EXPECT_EQ(s["phase"], second < 10 ? 1 : 2) << second << " s";
            h->ms(1000);
        }
        // Long after 00:00 the fight still waits for its finishing blow.
        h->ms(20000);
        json s = state();
        EXPECT_EQ(s["timerText"], "00:00");
        EXPECT_EQ(s["state"], "timeUp");
        EXPECT_EQ(s["hits"], 1);
        EXPECT_EQ(s["hitArea"]["touchable"], true);
        tapCell();
        s = state();
        EXPECT_EQ(s["state"], "ended");
        EXPECT_EQ(s["hits"], 2);
        EXPECT_EQ(s["hitCountText"], "2");
        // The next fight's timer reads 00:10 again (the loop's second round checks it).
    }
}

TEST_F(FightTapsTest, TheFinishingBlowIsStruckByBothFromEitherSideOfTheCell) {
    // Fights with a few hits each, so that the blow comes after either fighter and finds
    // them facing either way.
    int after[3] = {0, 0, 0};
    int copierTurned = 0;
    for (int extra = 0; extra < 12; ++extra) {
        SCOPED_TRACE("hits before the blow: " + std::to_string(extra + 1));
        begin();
        seedFirstStriker(extra % 3 == 0);
        for (int i = 0; i <= extra; ++i) {
            tapCell();
            h->frames(20);
        }
        waitForTimeUp();
        h->ms(1000);  // every animation and sound of the earlier hits is over
        sounds.clear();
        json s = state();
        const float cx = s["cell"]["x"].get<float>();
        const float cy = s["cell"]["y"].get<float>();
        const int last = s["lastPersonHit"].get<int>();
        ++after[last];
        // The one whose turn it is places himself as in the countdown; the other copies him.
        const char* mover = last == 1 ? "gorsk" : "brelm";
        const char* copier = last == 1 ? "brelm" : "gorsk";
        const float moverX = s[mover]["x"].get<float>();
        const float copierX = s[copier]["x"].get<float>();
        const float copierScale = s[copier]["scaleX"].get<float>();
        const float reach = last == 1 ? 67.0f : 46.0f;
        const float ownSide =
            (last == 1 ? moverX > cx : !(moverX < cx)) ? 1.0f : -1.0f;  // of the cell
        const double blowAt = now();
        tapCell();
        s = state();
        EXPECT_EQ(s["state"], "ended");
        EXPECT_EQ(s["hits"], extra + 2);
        EXPECT_EQ(s["lastPersonHit"], last == 1 ? 2 : 1);
        // The cell stays where it was struck.
        EXPECT_FLOAT_EQ(s["cell"]["x"].get<float>(), cx);
        EXPECT_FLOAT_EQ(s["cell"]["y"].get<float>(), cy);
        EXPECT_EQ(s["hitArea"]["touchable"], false);
        // The mover chooses his side as at any strike; the copier takes his facing.
        const float scale = s[mover]["scaleX"].get<float>();
        const float side = last == 1 ? scale : -scale;
        if (side != ownSide) {
            const float own = cx + reach * ownSide;
            EXPECT_TRUE(std::fabs(copierX - own) < 35.0f || !onScreen(own))
                << "turned about for nothing at cell x " << cx;
        }
        EXPECT_FLOAT_EQ(s[copier]["scaleX"].get<float>(), scale);
        copierTurned += copierScale != scale ? 1 : 0;
        EXPECT_FLOAT_EQ(s["brelm"]["x"].get<float>(), keptOnScreen(cx - 46.0f * scale));
        EXPECT_FLOAT_EQ(s["gorsk"]["x"].get<float>(), keptOnScreen(cx + 67.0f * scale));
        EXPECT_TRUE(onScreen(s["brelm"]["x"].get<float>()));
        EXPECT_TRUE(onScreen(s["gorsk"]["x"].get<float>()));
        EXPECT_FLOAT_EQ(s["brelm"]["y"].get<float>(), cy - 3.0f);
        EXPECT_FLOAT_EQ(s["gorsk"]["y"].get<float>(), cy - 3.0f);
        for (const char* who : {"brelm", "gorsk"}) {
            EXPECT_EQ(s[who]["acting"], true) << who;
            EXPECT_EQ(s[who]["facing"], s[who]["x"].get<float>() < cx ? "right" : "left") << who;
        }
        ASSERT_EQ(soundCount("fenzoThrow"), 1);
        EXPECT_DOUBLE_EQ(sounds.front().ms, blowAt);
        h->ms(250);
        EXPECT_EQ(soundCount("hammerHit"), 1);
        EXPECT_FLOAT_EQ(state()["cell"]["alpha"].get<float>(), 1.0f) << "waits 0.3 s";
        h->ms(400);
        EXPECT_FLOAT_EQ(state()["cell"]["alpha"].get<float>(), 0.0f);
        // Nothing more answers a tap.
        const Point p = fight->localToGlobal({cx, cy - 16.0f});
        h->tap(p.x, p.y);
        EXPECT_EQ(state()["hits"], extra + 2);
        h->ms(2000);
    }
    EXPECT_GT(after[1], 0);
    EXPECT_GT(after[2], 0);
    EXPECT_GT(copierTurned, 0) << "no blow made the other fighter turn to match";
}

TEST_F(FightTapsTest, EveryHitCreditsTheCellMissionTheFinishingBlowIncluded) {
    std::vector<int> completed;
    Missions::setCompletionNotice([&completed](int m) { completed.push_back(m); });
    UserDataManager& record = UserDataManager::getInstance();
    record.boobsCollected = 1000.0;
    record.missionsData["mission3Stage"] = 0.0;  // 250 hits pay 250 orbs
    record.missionsData["mission3Progress"] = 247.0;
    begin();
    tapCell();
    tapCell();
    EXPECT_DOUBLE_EQ(Missions::progress(2), 249.0);
    EXPECT_TRUE(completed.empty());
    waitForTimeUp();
    tapCell();  // the 250th, after the time is up
    EXPECT_EQ(completed, (std::vector<int>{2}));
    EXPECT_DOUBLE_EQ(record.boobsCollected, 1250.0);
    EXPECT_EQ(Missions::stage(2), 1);
    EXPECT_DOUBLE_EQ(Missions::progress(2), 0.0);
    // The other missions are not touched by the fight.
    for (int m : {0, 1, 3}) {
        EXPECT_DOUBLE_EQ(Missions::progress(m), 0.0) << m;
    }
}

TEST_F(FightTapsTest, TheSpectatorIsTheSelectedSkinUnlessItIsAPlainOne) {
    struct Case {
        const char* selected;
        bool watches;
    };
    const Case cases[] = {
        {"", false},  // no selection is the plain default hero
        {"character_normal", false},
        {"character_pink", false},
        {"character_gamers", false},
        {"character_tolvane", true},
        {"character_wobrinth", true},
        {"character_noSuchSkin", false},  // a damaged record: no picture, no spectator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        warnings.clear();
        UserDataManager::getInstance().selectedSkin = c.selected;
        begin();
        json s = state()["spectator"];
        EXPECT_EQ(s["visible"], c.watches);
        EXPECT_EQ(s["bobbing"], c.watches);
        EXPECT_EQ(s["skin"], *c.selected != '\0' ? c.selected : "character_normal");
        EXPECT_EQ(warnings.empty(), std::string(c.selected) != "character_noSuchSkin");
        if (!c.watches) {
            continue;
        }
        const auto spectator = std::dynamic_pointer_cast<Image>(fight->childByName("spectator"));
        ASSERT_NE(spectator, nullptr);
        EXPECT_EQ(spectator->frame()->name, c.selected);
        EXPECT_FLOAT_EQ(spectator->width(), h->engine().assets().frame(c.selected).width);
        EXPECT_FLOAT_EQ(spectator->x, 20.0f);
        // Bobbing: 7 units up and back, 1.2 s each way, for as long as it watches.
        float top = 1e9f;
        float bottom = -1e9f;
        for (int f = 0; f < 5 * 72; ++f) {
            h->frames(1);
            top = std::min(top, spectator->y);
            bottom = std::max(bottom, spectator->y);
        }
        EXPECT_NEAR(bottom, 50.0f, 0.01f);
        EXPECT_NEAR(top, 43.0f, 0.01f);
        // A new fight starts it at its base position.
        fight->reset(1.0, 1.0);
        EXPECT_FLOAT_EQ(spectator->y, 50.0f);
        h->ms(600);
        EXPECT_GT(spectator->y, 43.5f);
        EXPECT_LT(spectator->y, 49.5f);
    }
}

TEST_F(FightTapsTest, ResetPutsEverythingBackForTheNextFight) {
    UserDataManager::getInstance().selectedSkin = "character_tolvane";
    begin(10.0, 20.0);
    const json fresh = state();
    tapFor(4000, 3);
    h->ms(30);
    ASSERT_NE(state()["brelm"], fresh["brelm"]);

    fight->reset(30.0, 40.0, EndGameFight::STAGE_TIME_COLOR);
    json s = state();
    EXPECT_EQ(s["state"], "notStarted");
    EXPECT_EQ(s["hits"], 0);
    EXPECT_EQ(s["hitCountText"], "0");
    EXPECT_EQ(s["timerText"], "00:10");
    EXPECT_EQ(s["timerColor"], 0xEEEEEE);
    EXPECT_EQ(s["lastPersonHit"], 0);
    EXPECT_EQ(s["hitArea"]["touchable"], false);
    EXPECT_EQ(s["cell"], fresh["cell"]);
    EXPECT_EQ(s["depthOrder"], fresh["depthOrder"]);
    EXPECT_EQ(s["hitArea"]["x"], fresh["hitArea"]["x"]);
    EXPECT_EQ(s["hitArea"]["y"], fresh["hitArea"]["y"]);
    for (const char* who : {"brelm", "gorsk"}) {
        EXPECT_EQ(s[who]["x"], fresh[who]["x"]) << who;
        EXPECT_EQ(s[who]["y"], fresh[who]["y"]) << who;
        EXPECT_FLOAT_EQ(s[who]["scaleX"].get<float>(), 1.0f) << who;
    }
    EXPECT_FLOAT_EQ(s["bubbles"][0]["alpha"].get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(s["bubbles"][1]["alpha"].get<float>(), 0.0f);
    // The old countdown is gone with the old fight.
    h->ms(3000);
    EXPECT_EQ(state()["timerText"], "00:10");
    EXPECT_EQ(state()["state"], "notStarted");
    EXPECT_EQ(state()["timerColor"], 0xEEEEEE);
}

TEST_F(FightTapsTest, DestroyLeavesNothingRunning) {
    const std::size_t timersBefore = h->engine().timers().size();
    const std::size_t tweensBefore = h->engine().tweens().size();
    UserDataManager::getInstance().selectedSkin = "character_tolvane";
    seedFirstStriker(true);
    begin();
    const Point where = hitAreaCentre();
    tapCell();  // the countdown, a hammer on its way, a fade of the cell, the bobbing
    ASSERT_GT(h->engine().timers().size(), timersBefore);
    ASSERT_GT(h->engine().tweens().size(), tweensBefore);
    sounds.clear();

    fight->destroy();
    EXPECT_EQ(h->engine().timers().size(), timersBefore);
    EXPECT_EQ(h->engine().tweens().size(), tweensBefore);
    EXPECT_EQ(fight->numChildren(), 0u);
    EXPECT_EQ(state()["state"], "destroyed");
    h->ms(12000);
    EXPECT_TRUE(sounds.empty());
    h->tap(where.x, where.y);
    EXPECT_EQ(state()["hits"], 1);

    warnings.clear();
    fight->reset(1.0, 1.0);
    fight->start();
    EXPECT_EQ(warnings.size(), 2u);
    EXPECT_EQ(fight->numChildren(), 0u);
}

}  // namespace
}  // namespace pf::test
