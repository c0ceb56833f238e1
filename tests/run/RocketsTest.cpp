#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "RunFixture.h"
#include "engine/MovieClip.h"
#include "engine/Random.h"
#include "engine/SoundManager.h"
#include "engine/Timers.h"
#include "run/FormationPlan.h"
#include "run/ScoreBar.h"
#include "run/items/MovingSprite.h"
#include "run/items/RocketCancer.h"

namespace pf::test {
namespace {

/// A run in flight with its random formations held, the hero pressed against the ceiling,
/// where only the top lane (25) could reach it; each test places the salvos it needs.
class RocketsTest : public RunFixture {
  protected:
    void flyHeld(int w = 960, int h = 640) {
        startRun(nullptr, w, h);
        run()->holdFormations(true);
        launch();
        harness->frames(60);
    }

    /// A salvo whose first rocket stands at `x`: R is taken back by the 50 units and the
    /// lead (twice the hero's speed) that the salvo adds, and `_nextFormationX` is moved
    /// out of the way first.
    void salvoAt(double x) {
        FormationPlan clear;
        clear.family = "test";
        clear.start = clear.nextFormationX = std::numeric_limits<std::int32_t>::min() / 2;
        run()->placeFormation(clear);
        run()->addRocketFormation(x - 50.0 - 2.0 * run()->heroSpeed());
    }
    /// One rocket, by default in the lane at y 130, away from the hero at the ceiling: the
    /// generator is reseeded so that the salvo draws one rocket and lane `laneIndex` (0-7).
    void oneRocketAt(double x, int laneIndex = 3) {
        for (std::uint64_t seed = 1; seed < 100000; ++seed) {
            Random r(seed);
            const int count = r.rangeInt(1, 3);
            r.rangeInt(0, 5);  // the stagger, which one rocket does not use
            const int lane = r.rangeInt(0, 7);
            if (count == 1 && lane == laneIndex) {
                harness->engine().random().reseed(seed);
                salvoAt(x);
                ASSERT_EQ(run()->rockets().size(), 1u);
                ASSERT_EQ(run()->rockets()[0].rocket->y, 25.0f + 35.0f * laneIndex);
                return;
            }
        }
        FAIL() << "no seed gives one rocket in lane " << laneIndex;
    }
    /// Runs frames until the first rocket has been launched (step 2).
    void untilLaunched() {
        for (int i = 0; i < 600 && figures()["rockets"][0]["step"] != 2; ++i) {
            harness->frames(1);
        }
        ASSERT_EQ(figures()["rockets"][0]["step"], 2);
    }
    SoundManager& sound() { return harness->engine().sound(); }
    double now() { return harness->engine().clock().now(); }

    static int countNamed(const Container& c, const std::string& name) {
        int n = 0;
        for (std::size_t i = 0; i < c.numChildren(); ++i) {
            const DisplayObject* child = c.childAt(i).get();
            n += child->name == name ? 1 : 0;
            if (const auto* sub = dynamic_cast<const Container*>(child)) {
                n += countNamed(*sub, name);
            }
        }
        return n;
    }
};

TEST_F(RocketsTest, AWarningLineStartsFourHundredAheadAndCoversTheScreenAndTheLead) {
    struct Case {
        int w, h;    ///< the screen in pixels, one pixel a point
        int copies;  ///< (screen width + 50 + lead + 400) / 300, up to a whole number
    };
    // The lead is twice the hero's speed, 203 after a second of flight: 406.
    const Case cases[] = {{480, 320, 5}, {700, 320, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        TearDown();
        SetUp();
        flyHeld(c.w, c.h);
        ASSERT_EQ(run()->heroSpeed(), 203);
        run()->addRocketFormation(run()->rightEdge() + 2000.0);
        harness->frames(1);  // the lines are laid out where they are drawn
        const auto f = figures();
        const auto& records = run()->rockets();
        ASSERT_EQ(f["rockets"].size(), records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            const auto& r = f["rockets"][i];
            EXPECT_EQ(r["step"], 0);
            EXPECT_FLOAT_EQ(r["lineX"].get<float>(), r["x"].get<float>() + 400.0f);
            EXPECT_FLOAT_EQ(r["lineY"].get<float>(), r["y"].get<float>() - 13.0f);
            EXPECT_FLOAT_EQ(r["lineAlpha"].get<float>(), 0.0f);
            // Copies of the 300 × 26 picture edge to edge, left of the line's position.
            const auto* strip = dynamic_cast<const Container*>(records[i].line->view.get());
            ASSERT_NE(strip, nullptr);
            ASSERT_EQ(strip->numChildren(), static_cast<std::size_t>(c.copies));
            for (std::size_t k = 0; k < strip->numChildren(); ++k) {
                EXPECT_FLOAT_EQ(strip->childAt(k)->x, -300.0f * static_cast<float>(k + 1));
                EXPECT_FLOAT_EQ(strip->childAt(k)->y, 0.0f);
            }
            const Rect drawn = strip->bounds();  // in the world, less the camera
            const float cameraX = f["cameraLeft"].get<float>();
            EXPECT_NEAR(drawn.x + drawn.w, r["lineX"].get<float>() - cameraX, 1e-3);
            EXPECT_NEAR(drawn.w, 300.0f * static_cast<float>(c.copies), 1e-3);
            EXPECT_NEAR(drawn.y, r["lineY"].get<float>(), 1e-3);
            EXPECT_NEAR(drawn.h, 26.0f, 1e-3);
        }
    }
    // Once warned, the line slides left 200 units a second while the rocket waits.
    for (int i = 0; i < 900 && figures()["rockets"][0]["step"] != 1; ++i) {
        harness->frames(1);
    }
    const auto warned = figures()["rockets"][0];
    ASSERT_EQ(warned["step"], 1);
    harness->frames(60);
    const auto later = figures()["rockets"][0];
    ASSERT_EQ(later["step"], 1);
    EXPECT_NEAR(later["lineX"].get<float>(), warned["lineX"].get<float>() - 200.0f, 0.01f);
    EXPECT_EQ(later["x"], warned["x"]);
    // Faded in over 0.7 s, it shows whole: translucent, its red read as pink over the sky.
    EXPECT_FLOAT_EQ(later["lineAlpha"].get<float>(), 1.0f);
    expectNothingMissing();
}

TEST_F(RocketsTest, LinesOfSalvosGoneServeLaterSalvosAtTheirOwnLength) {
    flyHeld(480, 320);
    // Salvos behind the view at a high speed: cleaned up, they leave long lines to reuse.
    run()->setHeroSpeed(800);
    const double L = std::floor(figures()["cameraLeft"].get<double>());
    for (int i = 0; i < 12; ++i) {  // more rockets than lines are made ahead
        salvoAt(L - 600.0 - 100.0 * i);
    }
    ASSERT_GE(run()->rockets().size(), 12u);
    for (int i = 0; i < 120 && countNamed(*run(), "rocketLine") > 0; ++i) {
        harness->frames(1);  // the clean-up comes once in each cycle of the run's frames
    }
    ASSERT_EQ(countNamed(*run(), "rocketLine"), 0);
    ASSERT_TRUE(run()->rockets().empty());
    harness->frames(150);  // and the fades of their warnings are over
    // Then salvos ahead at speeds that need shorter, equal and longer lines.
    struct Case {
        std::int32_t speed;
        int copies;  ///< (480 + 50 + 2 × speed + 400) / 300, up to a whole number
    };
    const Case cases[] = {{203, 5}, {800, 9}, {2500, 20}, {203, 5}};
    std::size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        run()->setHeroSpeed(c.speed);
        salvoAt(run()->rightEdge() + 3000.0 + 2.0 * c.speed);
        harness->frames(1);  // the lines are laid out where they are drawn
        const auto f = figures();
        const auto& records = run()->rockets();
        ASSERT_EQ(f["rockets"].size(), records.size());
        for (std::size_t i = seen; i < records.size(); ++i) {
            const auto& r = f["rockets"][i];
            const auto* strip = dynamic_cast<const Container*>(records[i].line->view.get());
            ASSERT_NE(strip, nullptr);
            EXPECT_FLOAT_EQ(r["lineAlpha"].get<float>(), 0.0f);
            ASSERT_EQ(strip->numChildren(), static_cast<std::size_t>(c.copies));
            for (std::size_t k = 0; k < strip->numChildren(); ++k) {
                EXPECT_TRUE(strip->childAt(k)->visible);
                EXPECT_FLOAT_EQ(strip->childAt(k)->x, -300.0f * static_cast<float>(k + 1));
            }
            // Drawn where a new line would be: its right end at the line's position.
            const Rect drawn = strip->bounds();
            const float cameraX = f["cameraLeft"].get<float>();
            EXPECT_NEAR(drawn.x + drawn.w, r["lineX"].get<float>() - cameraX, 1e-3);
            EXPECT_NEAR(drawn.w, 300.0f * static_cast<float>(c.copies), 1e-3);
            EXPECT_NEAR(drawn.y, r["lineY"].get<float>(), 1e-3);
        }
        seen = records.size();
    }
    expectNothingMissing();
}

TEST_F(RocketsTest, ALaunchedRocketsSoundFadesOnceTheRocketCouldHaveCrossedTheScreen) {
    // t = visible width / (hero speed + 150) seconds after the launch, faded over 1 s.
    for (const int w : {480, 700}) {
        SCOPED_TRACE(w);
        TearDown();
        SetUp();
        flyHeld(w, 320);
        oneRocketAt(run()->rightEdge() + 100.0);
        untilLaunched();
        const double launchedAt = now();
        const auto f = figures();
        const double t = f["visibleWidth"].get<double>() / (f["_heroSpeed"].get<double>() + 150.0);
        const RocketRecord record = run()->rockets()[0];
        ASSERT_NE(record.soundInstance, 0u);
        ASSERT_TRUE(sound().isPlaying(record.soundInstance));
        for (int i = 0; i < 300 && harness->engine().timers().pending(record.sountIntId); ++i) {
            EXPECT_FALSE(sound().isFading("rocket"));
            harness->frames(1);
        }
        const double firedAfter = now() - launchedAt;
        EXPECT_GE(firedAfter, t * 1000.0 - 1e-6);
        EXPECT_LT(firedAfter, t * 1000.0 + Engine::kFrameMs + 1e-6);
        EXPECT_TRUE(sound().isFading("rocket"));
        harness->ms(1000.0 + Engine::kFrameMs);
        EXPECT_FALSE(sound().isPlaying(record.soundInstance));
        EXPECT_EQ(figures()["phase"], "flying");
    }
    expectNothingMissing();
}

TEST_F(RocketsTest, ARocketThatHitsStopsExplodesAndLeavesTheListHalfASecondLater) {
    flyHeld();
    oneRocketAt(run()->rightEdge() + 100.0);
    untilLaunched();
    const RocketRecord record = run()->rockets()[0];
    ASSERT_TRUE(sound().isPlaying(record.soundInstance));
    // Into the hero, who stays at the ceiling.
    const auto hero = figures()["hero"];
    record.rocket->setPosition({hero["x"].get<float>() + 10.0f, hero["y"].get<float>()});
    harness->frames(1);
    const double hitAt = now();
    auto f = figures();
    ASSERT_EQ(f["phase"], "gameOver");
    ASSERT_EQ(f["rockets"].size(), 1u);
    const auto stopped = f["rockets"][0];
    EXPECT_FLOAT_EQ(stopped["vx"].get<float>(), 0.0f);
    const auto* clip = dynamic_cast<const MovieClip*>(record.rocket->view.get());
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->frame(), nullptr);
    EXPECT_EQ(clip->frame()->name.rfind("rocket explode", 0), 0u) << clip->frame()->name;
    EXPECT_FALSE(clip->loop);
    EXPECT_DOUBLE_EQ(clip->fps(), 20.0);
    EXPECT_TRUE(sound().isPlaying("rocketExplode"));
    // Its own sound fades out over 0.4 s.
    EXPECT_TRUE(sound().isFading("rocket"));
    EXPECT_FALSE(harness->engine().timers().pending(record.sountIntId));
    while (now() < hitAt + 400.0 - 1.5 * Engine::kFrameMs) {
        harness->frames(1);
        EXPECT_TRUE(sound().isPlaying(record.soundInstance)) << now() - hitAt;
    }
    harness->frames(2);
    EXPECT_FALSE(sound().isPlaying(record.soundInstance));
    // It explodes where it stopped and goes with its line 500 ms after the hit.
    while (now() < hitAt + 500.0 - 1.5 * Engine::kFrameMs) {
        harness->frames(1);
        f = figures();
        ASSERT_EQ(f["rockets"].size(), 1u) << now() - hitAt;
        EXPECT_EQ(f["rockets"][0]["x"], stopped["x"]);
        EXPECT_EQ(f["rockets"][0]["y"], stopped["y"]);
    }
    harness->frames(2);
    EXPECT_TRUE(figures()["rockets"].empty());
    EXPECT_EQ(countNamed(*run(), "rocketLine"), 0);
    expectNothingMissing();
}

TEST_F(RocketsTest, RocketsMoreThanEightyOneUnitsLeftOfTheViewAreCleanedUp) {
    flyHeld();
    for (int i = 0; i < 40 && figures()["_frameCounter"] != 19; ++i) {
        harness->frames(1);
    }
    ASSERT_EQ(figures()["_frameCounter"], 19);  // the clean-up comes with the next frame
    // A rocket goes once it lies more than its width (31) and 50 behind the view's left
    // edge: x + 81 < L. The view moves a few units a frame; each case stands 10 from it.
    const double L = std::floor(figures()["cameraLeft"].get<double>());
    struct Case {
        double x;
        bool kept;
    };
    const Case cases[] = {{L - 91.0, false}, {L - 71.0, true}, {L - 40.0, true}};
    for (const Case& c : cases) {
        // A salvo without stagger, so that none of its rockets reaches the hero.
        std::uint64_t seed = 1;
        for (;; ++seed) {
            Random r(seed);
            r.rangeInt(1, 3);
            if (r.rangeInt(0, 5) < 3) {
                break;
            }
        }
        harness->engine().random().reseed(seed);
        salvoAt(c.x);
    }
    const std::size_t placed = run()->rockets().size();
    harness->frames(1);
    const auto f = figures();
    ASSERT_EQ(f["_frameCounter"], 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x - L);
        int found = 0;
        for (const auto& r : f["rockets"]) {
            found += r["x"].get<double>() == c.x ? 1 : 0;
        }
        EXPECT_EQ(found > 0, c.kept);
    }
    EXPECT_LT(f["rockets"].size(), placed);
    // The lines of the rockets that went have gone with them.
    harness->frames(1);
    EXPECT_EQ(countNamed(*run(), "rocketLine"), static_cast<int>(figures()["rockets"].size()));
    expectNothingMissing();
}

TEST_F(RocketsTest, TheScoreBarLetsATopLaneRocketAndItsWarningShowThrough) {
    struct Case {
        int lane;
        bool underTheBar;
    };
    const Case cases[] = {{0, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("lane " + std::to_string(c.lane));
        TearDown();
        SetUp();
        flyHeld();
        // A hero held against the ceiling is a good part under the bar: it shows through.
        EXPECT_FLOAT_EQ(figures()["barAlpha"].get<float>(), ScoreBar::SEE_THROUGH_ALPHA);
        harness->release();  // the hero drops to the floor, clear of the bar
        harness->frames(60);
        ASSERT_FLOAT_EQ(figures()["barAlpha"].get<float>(), 1.0f);
        oneRocketAt(run()->rightEdge() + 300.0, c.lane);
        float lowest = 1.0f;
        for (int i = 0; i < 900 && !run()->rockets().empty(); ++i) {
            harness->frames(1);
            lowest = std::min(lowest, figures()["barAlpha"].get<float>());
        }
        ASSERT_TRUE(run()->rockets().empty()) << "the rocket never passed";
        EXPECT_FLOAT_EQ(lowest, c.underTheBar ? ScoreBar::SEE_THROUGH_ALPHA : 1.0f);
        harness->frames(10);
        EXPECT_FLOAT_EQ(figures()["barAlpha"].get<float>(), 1.0f) << "the bar stayed faded";
    }
}

}  // namespace
}  // namespace pf::test
