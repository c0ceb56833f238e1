#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RunFixture.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/TextField.h"
#include "progress/Missions.h"
#include "run/EndGameFight.h"
#include "run/FormationPlan.h"
#include "run/MissionBanner.h"

namespace pf::test {
namespace {

/// A run in flight whose random formations are held, so each test places what it needs.
class HazardsTest : public RunFixture {
  protected:
    /// Places objects at offsets from the hero, in this order, keeping `_nextFormationX`.
    void placeAtHero(std::vector<std::pair<FormationObject::Kind, Point>> objects) {
        const auto f = figures();
        FormationPlan p;
        p.family = "test";
        p.cellAnimation = "cancer1";
        p.start = p.nextFormationX = run()->nextFormationX();
        for (const auto& [kind, offset] : objects) {
            FormationObject o;
            o.kind = kind;
            o.x = f["hero"]["x"].get<float>() + offset.x;
            o.y = f["hero"]["y"].get<float>() + offset.y;
            p.objects.push_back(o);
        }
        run()->placeFormation(p);
    }

    void hitNow() {
        placeAtHero({{FormationObject::Kind::Cancer, {0.0f, 0.0f}}});
        harness->frames(1);
        ASSERT_EQ(figures()["phase"], "gameOver");
    }

    /// From the hit until the heart has grown and listens.
    void untilTheHeartListens() {
        for (int i = 0; i < 200 && figures()["heart"]["listening"] != true; ++i) {
            harness->frames(1);
        }
        ASSERT_EQ(figures()["heart"]["listening"], true);
    }

    double gain() { return figures()["multipliers"]["boobsGain"].get<double>(); }
};

TEST_F(HazardsTest, AnOrbBeforeAHazardInOneStepCountsAndNothingCountsAfterIt) {
    flyHeld();
    const double g = gain();
    // The orb is made first and reported first; the cell ends the life in the same step.
    placeAtHero({{FormationObject::Kind::Boob, {0.0f, 0.0f}},
                 {FormationObject::Kind::Cancer, {0.0f, 0.0f}},
                 {FormationObject::Kind::Boob, {0.0f, 0.0f}}});
    harness->frames(1);
    auto f = figures();
    EXPECT_EQ(f["phase"], "gameOver");
    EXPECT_EQ(f["_thisGameScore"].get<double>(), g);
    EXPECT_EQ(f["balance"].get<double>(), g);
    EXPECT_EQ(f["_sessionScore"].get<double>(), 0.0);  // handed to today's count at the hit
    EXPECT_EQ(f["daily"]["todaysBoobsCollected"].get<double>(), g);
    // The frame's update follows its physics step: the hit's frame is the first game-over step.
    EXPECT_EQ(f["_gameOverStep"], 1);
    EXPECT_EQ(f["cameraFollows"], false);
    EXPECT_EQ(f["whiteFlash"]["shown"], true);
    // Orbs and hazards touched by the dead hero count for nothing.
    placeAtHero(
        {{FormationObject::Kind::Boob, {0.0f, 0.0f}}, {FormationObject::Kind::Acid, {0.0f, 0.0f}}});
    harness->frames(2);
    f = figures();
    EXPECT_EQ(f["_thisGameScore"].get<double>(), g);
    EXPECT_EQ(f["balance"].get<double>(), g);
    EXPECT_EQ(f["boobsText"], std::to_string(static_cast<int>(g)));
    EXPECT_EQ(Missions::progress(0), g);
    expectNothingMissing();
}

TEST_F(HazardsTest, AHitWhileRisingSpinsOneWayAndWhileFallingTheOther) {
    struct Case {
        bool holding;
        float sign;
    };
    for (const Case c : {Case{true, -1.0f}, Case{false, 1.0f}}) {
        TearDown();
        SetUp();
        flyHeld();
        if (!c.holding) {
            harness->release();
        }
        harness->frames(c.holding ? 4 : 30);
        const float vy = figures()["hero"]["vy"];
        ASSERT_EQ(vy < 0.0f, c.holding);
        hitNow();
        const float w = figures()["heroAngularVelocity"];
        EXPECT_GT(w * c.sign, 0.0f) << c.holding;
    }
}

TEST_F(HazardsTest, TheShakeDimmingAndHeartFollowTheHitByFrames) {
    flyHeld();
    hitNow();  // the hit's frame runs the first step
    harness->frames(9);
    auto f = figures();
    EXPECT_EQ(f["_gameOverStep"], 10);
    EXPECT_EQ(f["_shakeCount"], 10);
    harness->frames(20);
    f = figures();
    EXPECT_EQ(f["_gameOverStep"], 30);
    EXPECT_EQ(f["screenOffset"], nlohmann::json::array({0.0, 0.0}));
    EXPECT_EQ(f["whiteFlash"]["shown"], false);  // 0.3 s
    harness->frames(5);
    EXPECT_EQ(figures()["_gameOverStep"], 31);  // and there it stays
    int frames = 34;
    while (figures()["heart"]["shown"] != true && frames < 200) {
        harness->frames(1);
        ++frames;
    }
    // Step 20, 19 frames after the hit's, then the 0.4 s dimming.
    EXPECT_GE(frames, 19 + 24);
    EXPECT_LE(frames, 19 + 26);
    f = figures();
    EXPECT_FLOAT_EQ(f["hiderAlpha"].get<float>(), 0.8f);
    EXPECT_EQ(f["heart"]["listening"], false);  // not while it grows
    harness->ms(400);
    EXPECT_EQ(figures()["heart"]["listening"], true);
    // Four beats, the last 3.1 s after the heart showed; the fight at 3.2 s.
    harness->ms(2750);
    f = figures();
    EXPECT_EQ(f["heart"]["_heartBeatNr"], 3);
    EXPECT_EQ(f["phase"], "gameOver");
    harness->ms(70);
    f = figures();
    EXPECT_EQ(f["heart"]["_heartBeatNr"], 4);
    EXPECT_EQ(f["phase"], "fight");
    harness->ms(400);
    f = figures();
    EXPECT_EQ(f["heart"]["shown"], false);
    EXPECT_TRUE(f["cancers"].empty());
    EXPECT_FLOAT_EQ(f["hiderAlpha"].get<float>(), 0.0f);
    EXPECT_TRUE(logged("GAME SERVICES: not signed in"));
    expectNothingMissing();
}

TEST_F(HazardsTest, ARevivePaysExactlyAThousandAndEachOneCounts) {
    struct Case {
        double balance;
        int revives;  ///< taps that revive
        double left;
    };
    for (const Case c : {Case{999.0, 0, 999.0}, Case{1000.0, 1, 0.0}, Case{2000.0, 2, 0.0}}) {
        TearDown();
        SetUp();
        flyHeld(c.balance);
        int credits = 0;
        double rewards = 0.0;
        for (int life = 0; life < std::max(1, c.revives); ++life) {
            hitNow();
            untilTheHeartListens();
            const auto stage = Missions::currentStage(1);
            const int before = static_cast<int>(Missions::progress(1));
            const int stageBefore = Missions::stage(1);
            tapOn("life");
            harness->frames(2);
            auto f = figures();
            if (c.revives == 0) {
                EXPECT_EQ(f["heart"]["state"], "deaf");
                EXPECT_EQ(f["heart"]["listening"], false);
                harness->frames(30);
                tapOn("life");  // deaf for the rest of its time
                harness->frames(1);
                EXPECT_EQ(figures()["heart"]["state"], "deaf");
                harness->ms(3300);
                EXPECT_EQ(figures()["phase"], "fight");
                continue;
            }
            // Mission 2 counts the revive once; a completed stage pays its reward.
            ++credits;
            if (before + 1 >= stage.target) {
                rewards += stage.reward;
                EXPECT_NE(Missions::stage(1), stageBefore);
            } else {
                EXPECT_EQ(Missions::progress(1), before + 1);
            }
            EXPECT_EQ(f["heart"]["state"], "leaving");
            harness->ms(1100);  // the rise, then the relaunch
            f = figures();
            EXPECT_EQ(f["phase"], "flying") << life;
            EXPECT_EQ(f["cameraFollows"], true);
            harness->frames(3);
        }
        EXPECT_EQ(credits, c.revives);
        EXPECT_EQ(figures()["balance"].get<double>(), c.left + rewards) << c.balance;
        expectNothingMissing();
    }
}

TEST_F(HazardsTest, StandingAcidShowsItsPoolOnItsBodyAndItsVapourAbove) {
    flyHeld();
    // Where a formation lays standing acid: 36 above the floor body's centre (y 315).
    const float groundY = 315.0f - 36.0f;
    placeAtHero(
        {{FormationObject::Kind::Acid, {200.0f, groundY - figures()["hero"]["y"].get<float>()}}});
    harness->frames(1);
    const auto f = figures();
    ASSERT_EQ(f["groundCancers"].size(), 1u);
    const float bodyY = f["groundCancers"][0][1];
    const DisplayObject* acid = find(harness->engine().stage(), "groundCancer");
    ASSERT_NE(acid, nullptr);
    // In the world's units: the body is 21 high, the picture 167 with its pool at the bottom.
    const Rect r = acid->bounds();
    EXPECT_NEAR(r.y + r.h, bodyY + 10.5f, 0.5f) << "the pool is not where the acid kills";
    EXPECT_LT(r.y, bodyY - 100.0f);

    // Drawn, the pool shows whole: the lower half of its body, where the floor's front bank
    // lies, is mostly the pool's green (with its bubbles and shine) and not the cloud's pink.
    Engine& engine = harness->engine();
    engine.render();
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(engine.renderer(), &outW, &outH);
    const float toPixels = static_cast<float>(outH) / Assets::realBaseHeight;
    const Rect pool = onStage(*acid);
    const Rect lowerHalf{pool.x + 8.0f, pool.bottom() - 10.0f, pool.w - 16.0f, 8.0f};
    const SDL_Rect px{
        static_cast<int>(lowerHalf.x * toPixels), static_cast<int>(lowerHalf.y * toPixels),
        static_cast<int>(lowerHalf.w * toPixels), static_cast<int>(lowerHalf.h * toPixels)};
    std::vector<Uint32> pixels(static_cast<std::size_t>(px.w) * static_cast<std::size_t>(px.h));
    ASSERT_EQ(SDL_RenderReadPixels(engine.renderer(), &px, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                   px.w * 4),
              0);
    std::size_t green = 0;
    for (const Uint32 p : pixels) {
        SDL_Color c;
        std::memcpy(&c, &p, 4);
        green += c.g > c.r + 30 && c.g > c.b + 30 ? 1 : 0;
    }
    EXPECT_GT(green, pixels.size() / 2) << "the floor covers the pool";
    expectNothingMissing();
}

TEST_F(HazardsTest, AReviveClearsTheHazardsNearTheHeroAndKeepsThoseBeyondBothLimits) {
    flyHeld(1000.0);
    auto f = figures();
    const float L = f["cameraLeft"];
    const float V = f["visibleWidth"];
    const float heroX = f["hero"]["x"];
    const float limit = std::max(L + V + 250.0f, heroX + 550.0f);
    placeAtHero({{FormationObject::Kind::Cancer, {limit - heroX + 300.0f, -100.0f}},
                 {FormationObject::Kind::Acid, {limit - heroX + 300.0f, 0.0f}},
                 {FormationObject::Kind::Cancer, {200.0f, -100.0f}}});
    run()->addRocketFormation(run()->rightEdge() + 4000.0);  // even far rockets go
    ASSERT_FALSE(figures()["rockets"].empty());
    hitNow();
    untilTheHeartListens();
    tapOn("life");
    harness->frames(2);
    f = figures();
    EXPECT_EQ(f["cancers"].size(), 1u);
    EXPECT_EQ(f["groundCancers"].size(), 1u);
    EXPECT_TRUE(f["rockets"].empty());
    harness->ms(1100);
    EXPECT_EQ(figures()["phase"], "flying");
    expectNothingMissing();
}

TEST_F(HazardsTest, ASalvoUsesEveryLaneOnceAndWarnsTwoSecondsOfFlightAhead) {
    flyHeld();
    for (int salvo = 0; salvo < 12; ++salvo) {
        const std::size_t before = figures()["rockets"].size();
        run()->addRocketFormation(run()->rightEdge());
        const auto rockets = figures()["rockets"];
        std::set<float> lanes;
        std::set<float> xs;
        for (std::size_t i = before; i < rockets.size(); ++i) {
            lanes.insert(rockets[i]["y"].get<float>());
            xs.insert(rockets[i]["x"].get<float>());
            EXPECT_EQ(rockets[i]["rocketWarnDistance"].get<double>(),
                      figures()["_heroSpeed"].get<double>() * 2.0);
        }
        EXPECT_EQ(lanes.size(), rockets.size() - before) << "a lane taken twice";
        for (const float y : lanes) {
            EXPECT_EQ(std::fmod(y - 25.0f, 35.0f), 0.0f);
        }
    }
    // Steps move one at a time: warned within W + 50 of the right edge, launched at R + 50.
    nlohmann::json last = figures()["rockets"];
    // The update tests against the camera the previous frame left.
    double lastR = run()->rightEdge();
    double lastLastR = lastR;
    int warned = 0;
    int launched = 0;
    int pairsSideBySide = 0;
    for (int frame = 0; frame < 900 && !figures()["rockets"].empty(); ++frame) {
        harness->frames(1);
        nlohmann::json f = nlohmann::json::object();
        run()->dump(f);
        if (f["phase"] != "flying") {
            break;
        }
        const double R = f["cameraLeft"].get<double>() + f["visibleWidth"].get<double>();
        const auto& now = f["rockets"];
        for (std::size_t i = 0; i < now.size(); ++i) {
            const auto& r = now[i];
            if (now.size() == last.size()) {  // the same records, in the same order
                const auto& p = last[i];
                ASSERT_LE(r["step"].get<int>() - p["step"].get<int>(), 1);
                const double W = r["rocketWarnDistance"].get<double>();
                // Waiting and warned rockets stand still, so p's x is also the one the
                // frame before saw: each step comes in the first frame its test holds.
                if (p["step"] == 0 && r["step"] == 1) {
                    ++warned;
                    EXPECT_LE(p["x"].get<double>(), lastR + 50.0 + W);
                    if (frame > 0) {
                        EXPECT_GT(p["x"].get<double>(), lastLastR + 50.0 + W);
                    }
                    EXPECT_FLOAT_EQ(r["vx"].get<float>(), 0.0f);
                }
                if (p["step"] == 1 && r["step"] == 2) {
                    ++launched;
                    EXPECT_LE(p["x"].get<double>(), lastR + 50.0);
                    EXPECT_GT(p["x"].get<double>(), lastLastR + 50.0);
                    EXPECT_FLOAT_EQ(r["vx"].get<float>(), -150.0f);
                }
            }
            // Rockets of a salvo without stagger share their x and launch in one frame.
            for (std::size_t j = i + 1; j < now.size(); ++j) {
                if (now[j]["x"] == r["x"]) {
                    ++pairsSideBySide;
                    EXPECT_EQ(now[j]["step"], r["step"]);
                }
            }
            if (r["step"] == 1) {
                EXPECT_LE(r["x"].get<double>(), R + 50.0 + r["rocketWarnDistance"].get<double>());
            }
        }
        last = f["rockets"];
        lastLastR = lastR;
        lastR = R;
    }
    EXPECT_GT(warned, 3);
    EXPECT_GE(launched, 3);
    EXPECT_GT(pairsSideBySide, 0);
    expectNothingMissing();
}

TEST_F(HazardsTest, FormationsFillTheSkyAndAreCleanedUpBehindTheView) {
    startRun();
    launch();
    harness->frames(29);
    EXPECT_EQ(figures()["_nextFormationX"], 0);
    harness->frames(1);  // the 30th frame of flight
    auto f = figures();
    EXPECT_NE(f["lastFormation"]["kind"], "");
    EXPECT_GT(f["_nextFormationX"].get<int>(), 0);
    // Fly on, held in the middle, until something hits or time runs out; whatever was
    // placed and left behind the view is gone by the next clean-up.
    for (int i = 0; i < 600 && figures()["phase"] == "flying"; ++i) {
        harness->frames(1);
        f = nlohmann::json::object();
        run()->dump(f);
        if (f["_frameCounter"] == 21) {
            const float L = f["cameraLeft"];
            if (!f["cancers"].empty()) {
                EXPECT_GE(f["cancers"][0][0].get<float>() + 20.0f, L - 40.0f);
            }
        }
        if (f["hero"]["y"].get<float>() > 160.0f) {
            pressRun();
        } else {
            harness->release();
        }
    }
    expectNothingMissing();
}

TEST_F(HazardsTest, ARelaunchRisesAt150WithTheSpeedItHadAndIsNotAnotherGame) {
    flyHeld(1000.0);
    EXPECT_DOUBLE_EQ(Missions::progress(3), 1.0) << "the run's first launch is a game played";
    harness->frames(100);
    const int speed = figures()["_heroSpeed"];
    hitNow();
    untilTheHeartListens();
    tapOn("life");
    for (int i = 0; i < 120 && figures()["phase"] != "flying"; ++i) {
        harness->frames(1);
    }
    const auto f = figures();
    ASSERT_EQ(f["phase"], "flying");
    EXPECT_EQ(f["hero"]["dynamic"], true);
    EXPECT_EQ(f["hero"]["isAlive"], true);
    EXPECT_EQ(f["_heroSpeed"], speed);
    EXPECT_FLOAT_EQ(f["hero"]["vx"].get<float>(), static_cast<float>(speed));
    // Seen at the end of the frame of the relaunch: at most one frame of gravity
    // (600 a second, 10 a frame) may have acted on it.
    EXPECT_NEAR(f["hero"]["vy"].get<float>(), -150.0f, 10.0f + 1e-3f);
    EXPECT_EQ(f["_screenTouching"], false);
    EXPECT_EQ(f["_gameOverStep"], 1000);
    EXPECT_EQ(f["hiderTouchable"], true);
    EXPECT_EQ(f["pauseBtn"]["aboveHider"], true);
    EXPECT_DOUBLE_EQ(Missions::progress(3), 1.0) << "a relaunch is the same game";
    harness->frames(60);
    EXPECT_DOUBLE_EQ(Missions::progress(3), 1.0);
    expectNothingMissing();
}

TEST_F(HazardsTest, BeforeTheFightOnlyTheOrbsShortOfAHundredBeyondTheViewAreCleared) {
    flyHeld();
    hitNow();
    // The view stands still from the hit: L and V are those of the way to the fight.
    const auto f = figures();
    const float L = f["cameraLeft"];
    const float V = f["visibleWidth"];
    struct Case {
        float beyondView;  ///< x - (L + V)
        bool stays;
    };
    const Case cases[] = {{-300.0f, false}, {99.0f, false}, {101.0f, true}, {400.0f, true}};
    FormationPlan p;
    p.family = "test";
    p.start = p.nextFormationX = run()->nextFormationX();
    for (const Case& c : cases) {
        FormationObject o;
        o.kind = FormationObject::Kind::Boob;
        o.x = L + V + c.beyondView;
        o.y = 60.0f;
        p.objects.push_back(o);
    }
    run()->placeFormation(p);
    for (int i = 0; i < 600 && figures()["phase"] != "fight"; ++i) {
        harness->frames(1);
    }
    const auto fight = figures();
    ASSERT_EQ(fight["phase"], "fight");
    ASSERT_EQ(fight["cameraLeft"].get<float>(), L);
    std::vector<float> left;
    for (const auto& b : fight["boobs"]) {
        left.push_back(b[0].get<float>() - (L + V));
    }
    std::vector<float> staying;
    for (const Case& c : cases) {
        if (c.stays) {
            staying.push_back(c.beyondView);
        }
    }
    ASSERT_EQ(left.size(), staying.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_NEAR(left[i], staying[i], 0.01f);
    }
    expectNothingMissing();
}

TEST_F(HazardsTest, InTheFightACompletionBannerHidesNothingOfTheTimerOrTheHitCounter) {
    for (const auto& [w, h] : {std::pair{960, 640}, std::pair{2400, 1080}, std::pair{2048, 1536}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        TearDown();
        SetUp();
        startRun(nullptr, w, h);
        run()->holdFormations(true);
        launch();
        harness->frames(150);
        hitNow();
        // Until the fight's panel is on screen.
        for (int i = 0; i < 900 && !figures().contains("fight"); ++i) {
            harness->frames(1);
        }
        ASSERT_TRUE(figures().contains("fight"));
        const Container* fight =
            dynamic_cast<const Container*>(findUnder(*run(), [](const DisplayObject& o) {
                return dynamic_cast<const EndGameFight*>(&o) != nullptr;
            }));
        ASSERT_NE(fight, nullptr);
        const Frame* plateFrame = &harness->engine().assets().frame("endGameHitCountBg");
        const DisplayObject* timer = findUnder(*fight, [](const DisplayObject& o) {
            const auto* tf = dynamic_cast<const TextField*>(&o);
            return tf != nullptr && tf->text() == "00:10";
        });
        const DisplayObject* count = findUnder(*fight, [](const DisplayObject& o) {
            const auto* tf = dynamic_cast<const TextField*>(&o);
            return tf != nullptr && tf->text() == "0";
        });
        const DisplayObject* plate = findUnder(*fight, [plateFrame](const DisplayObject& o) {
            const auto* img = dynamic_cast<const Image*>(&o);
            return img != nullptr && img->frame() == plateFrame;
        });
        ASSERT_TRUE(timer && count && plate);

        run()->showMissionCompleted(2);
        harness->frames(40);  // slid in, showing its icon and target
        const DisplayObject* banner = findUnder(*run(), [](const DisplayObject& o) {
            return dynamic_cast<const MissionBanner*>(&o) != nullptr;
        });
        ASSERT_NE(banner, nullptr);
        const Rect b = onStage(*banner);
        const Rect timerInk = inkOnStage(*dynamic_cast<const TextField*>(timer));
        for (const auto& [what, r] :
             {std::pair{"the timer", timerInk}, std::pair{"the hit counter", onStage(*plate)},
              std::pair{"the count", onStage(*count)}}) {
            EXPECT_TRUE(b.intersected(r).empty()) << "the banner lies on " << what;
        }
        const float W = harness->engine().stage().stageWidth();
        EXPECT_GE(b.x, 0.0f);
        EXPECT_LE(b.right(), W);
    }
}

TEST_F(HazardsTest, TheWayToTheFightSubmitsTheDistanceShownInHundredthsOfAMetre) {
    flyHeld();
    harness->frames(150);
    hitNow();
    for (int i = 0; i < 600 && figures()["phase"] != "fight"; ++i) {
        harness->frames(1);
    }
    ASSERT_EQ(figures()["phase"], "fight");
    // In the frame the fight begins, the distance text is the one just submitted.
    const std::string shown = figures()["distanceText"];
    ASSERT_GE(shown.size(), 3u);
    ASSERT_EQ(shown.substr(shown.size() - 2), " m");
    std::string metres = shown.substr(0, shown.size() - 2);
    const std::size_t dot = metres.find('.');
    std::string decimals = dot == std::string::npos ? "" : metres.substr(dot + 1);
    metres = metres.substr(0, dot);
    ASSERT_GT(std::stoi(metres), 10) << shown;
    decimals.resize(2, '0');
    const std::string hundredths = std::to_string(std::stoi(metres + decimals));
    EXPECT_TRUE(logged("submitScore( " + hundredths + ", pinkflight_distance )")) << shown;
    expectNothingMissing();
}

TEST_F(HazardsTest, APauseAfterAHitShowsNoPopupAndTheStepsRunOn) {
    struct Case {
        const char* how;
        int afterFrames;  ///< frames from the hit to the pause
    };
    // The pause button stays above the hider until step 20, which dims it.
    const Case cases[] = {
        {"pause button", 5}, {"back key", 5}, {"back key", 60}, {"to the background", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " after " + std::to_string(c.afterFrames) + " frames");
        TearDown();
        SetUp();
        flyHeld();
        hitNow();
        harness->release();
        harness->frames(c.afterFrames);
        const int step = figures()["_gameOverStep"];
        const std::string how = c.how;
        if (how == "pause button") {
            tapOn("pauseBtn");
        } else if (how == "back key") {
            harness->backKey();
            harness->frames(1);
        } else {
            harness->deactivate();
            harness->frames(10);  // the game stands still in the background
            harness->activate();
            harness->frames(1);
        }
        const auto d = dump();
        EXPECT_TRUE(d["popupsOnStage"].empty()) << d["popupsOnStage"];
        EXPECT_EQ(d["playing"], true);
        // One frame has run since, in play (the background's frames run nothing).
        EXPECT_EQ(d["stateData"]["_gameOverStep"], std::min(31, step + 1));
        // The heart comes and the fight follows as if nothing had been pressed.
        untilTheHeartListens();
        for (int i = 0; i < 300 && figures()["phase"] != "fight"; ++i) {
            harness->frames(1);
        }
        EXPECT_EQ(figures()["phase"], "fight");
        EXPECT_TRUE(dump()["popupsOnStage"].empty());
    }
    expectNothingMissing();
}

TEST_F(HazardsTest, CleanUpTakesTheOldestThatHavePassedAndStopsAtTheFirstStillInView) {
    using Kind = FormationObject::Kind;
    struct Case {
        Kind kind;
        int cycleFrame;  ///< the frame of the 40-frame cycle that cleans this kind up
        const char* list;
        /// Offsets from the view's left edge L, in the order placed; a cell goes once
        /// x + 20 < L, an orb once x + 11.5 < L, acid once x + its width 67 + 50 < L.
        std::vector<float> offsets;
        std::vector<bool> kept;
    };
    const Case cases[] = {
        {Kind::Boob, 10, "boobs", {-20.0f, -3.0f, -60.0f}, {false, true, true}},
        {Kind::Boob, 10, "boobs", {-60.0f, -20.0f, 100.0f, -60.0f}, {false, false, true, true}},
        {Kind::Cancer, 20, "cancers", {-28.0f, -12.0f, -60.0f}, {false, true, true}},
        {Kind::Acid, 20, "groundCancers", {-125.0f, -109.0f, -200.0f}, {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        TearDown();
        SetUp();
        flyHeld();
        harness->frames(60);  // far enough for the view's left edge to have left 0
        for (int i = 0; i < 40 && figures()["_frameCounter"] != c.cycleFrame - 1; ++i) {
            harness->frames(1);
        }
        // The view moves a few units a frame: each offset stands 8 from its limit.
        const float L = figures()["cameraLeft"];
        ASSERT_GT(L, 100.0f);
        FormationPlan p;
        p.family = "test";
        p.start = p.nextFormationX = run()->nextFormationX();
        for (const float offset : c.offsets) {
            FormationObject o;
            o.kind = c.kind;
            o.x = L + offset;
            o.y = c.kind == Kind::Acid ? 279.0f : 250.0f;
            p.objects.push_back(o);
        }
        run()->placeFormation(p);
        harness->frames(1);
        const auto f = figures();
        ASSERT_EQ(f["_frameCounter"], c.cycleFrame);
        std::vector<float> left;
        for (const auto& o : f[c.list]) {
            left.push_back(o[0].get<float>() - L);
        }
        std::vector<float> kept;
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            if (c.kept[i]) {
                kept.push_back(c.offsets[i]);
            }
        }
        ASSERT_EQ(left.size(), kept.size());
        for (std::size_t i = 0; i < left.size(); ++i) {
            EXPECT_NEAR(left[i], kept[i], 0.01f);
        }
    }
    expectNothingMissing();
}

}  // namespace
}  // namespace pf::test
