#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "run/FlightPlanner.h"

namespace pf::test {
namespace {

using Box = FlightPlanner::Box;

/// Flies the planner's choice frame by frame through the same hero the game has (gravity
/// 600, lift 60 while falling and 25 while climbing, per second each frame, a frame's lift
/// moving the hero in the frame after it) past boxes that lie still, and says whether the
/// hero met one. `rocketVx` moves the rockets.
struct Flight {
    FlightPlanner planner;
    FlightPlanner::View view;
    float preferred = 160.0f;

    bool hits(int frames) {
        const float g = 600.0f / 3600.0f;
        for (int f = 0; f < frames; ++f) {
            const float target = planner.choose(view, preferred);
            const bool finger = planner.steer(view.y, view.vy, view.held, target);
            if (view.held) {
                view.vy -= view.vy > 0.0f ? 1.0f : 25.0f / 60.0f;
            }
            view.held = finger;
            view.vy += g;
            view.y += view.vy;
            for (auto* list : {&view.hazards, &view.orbs}) {
                for (Box& b : *list) {
                    b.x0 -= view.vx;
                    b.x1 -= view.vx;
                }
            }
            for (Box& b : view.rockets) {
                b.x0 -= view.rocketVx;
                b.x1 -= view.rocketVx;
            }
            const float top = view.y - view.halfHeight;
            const float bottom = view.y + view.halfHeight;
            for (const auto* list : {&view.hazards, &view.rockets}) {
                for (const Box& b : *list) {
                    if (b.x0 < view.halfWidth && -view.halfWidth < b.x1 && b.y0 < bottom &&
                        top < b.y1) {
                        return true;
                    }
                }
            }
            if (top < 0.0f || bottom > 310.0f) {
                return true;  // out of the band: the model is not the game's any more
            }
        }
        return false;
    }
};

/// A column of 20-unit cells from `top` to `bottom`, `ahead` units in front of the hero.
std::vector<Box> column(float ahead, float top, float bottom) {
    std::vector<Box> cells;
    for (float y = top; y + 20.0f <= bottom; y += 30.0f) {
        cells.push_back(Box{ahead, ahead + 20.0f, y, y + 20.0f});
    }
    return cells;
}

TEST(FlightPlanner, ItFindsTheWayPastWhatLiesAhead) {
    struct Case {
        std::string name;
        float y;
        float vy;
        std::function<void(FlightPlanner::View&)> scene;
    };
    const std::vector<Case> cases = {
        {"a wall from the ceiling: under it", 100.0f, 0.0f,
         [](FlightPlanner::View& v) { v.hazards = column(250.0f, 0.0f, 200.0f); }},
        {"a wall from the floor: over it", 250.0f, 0.0f,
         [](FlightPlanner::View& v) { v.hazards = column(250.0f, 110.0f, 310.0f); }},
        {"a gap in the middle, from the top while climbing", 40.0f, -2.0f,
         [](FlightPlanner::View& v) {
             v.hazards = column(300.0f, 0.0f, 120.0f);
             const auto low = column(300.0f, 205.0f, 310.0f);
             v.hazards.insert(v.hazards.end(), low.begin(), low.end());
         }},
        {"two walls, the second gap low", 120.0f, 0.0f,
         [](FlightPlanner::View& v) {
             v.hazards = column(150.0f, 0.0f, 100.0f);
             const auto second = column(340.0f, 0.0f, 190.0f);
             v.hazards.insert(v.hazards.end(), second.begin(), second.end());
         }},
        {"a rocket at the hero's height", 160.0f, 0.0f,
         [](FlightPlanner::View& v) {
             v.rockets = {Box{300.0f, 331.0f, 151.0f, 169.0f}};
         }},
        {"a faster world", 100.0f, 0.0f,
         [](FlightPlanner::View& v) {
             v.vx = 8.0f;
             v.hazards = column(330.0f, 0.0f, 190.0f);
         }},
    };
    for (const Case& c : cases) {
        Flight flight;
        flight.view.y = c.y;
        flight.view.vy = c.vy;
        c.scene(flight.view);
        EXPECT_FALSE(flight.hits(140)) << c.name;
    }
}

TEST(FlightPlanner, WithNothingInTheWayItKeepsToThePreferredHeight) {
    Flight flight;
    flight.view.y = 200.0f;
    flight.preferred = 90.0f;
    ASSERT_FALSE(flight.hits(180));
    EXPECT_NEAR(flight.view.y, 90.0f, 12.0f);
    EXPECT_EQ(flight.planner.clearFrames(), FlightPlanner::kHorizon);
}

TEST(FlightPlanner, ItGoesOutOfAWarnedLaneAndAfterOrbsWhenBothAreSafe) {
    // Resting in a lane a warning announced, with orbs a little lower: it leaves the lane
    // and takes the orbs' height.
    Flight flight;
    flight.view.y = 160.0f;
    flight.view.lanes = {Box{0.0f, 0.0f, 147.0f, 173.0f}};
    flight.view.orbs = {Box{200.0f, 223.0f, 214.0f, 237.0f}};
    const float target = flight.planner.choose(flight.view, 160.0f);
    EXPECT_TRUE(target - flight.view.halfHeight > 173.0f ||
                target + flight.view.halfHeight < 147.0f)
        << target;
    EXPECT_GT(target + flight.view.halfHeight, 214.0f) << "the orbs are on the way out";
}

TEST(FlightPlanner, ItLearnsTheHerosAnswerAndIgnoresWhatIsNotFlight) {
    FlightPlanner p;
    // Upgraded lift: 1.5 times the climb, twice the brake of a fall; heavier gravity.
    const float g = 0.2f;
    for (int i = 0; i < 400; ++i) {
        p.learn(150.0f, 20.5f, 1.0f, 1.0f + g, false);
        p.learn(150.0f, 20.5f, 1.0f, 1.0f + g - 2.0f, true);
        p.learn(150.0f, 20.5f, -1.0f, -1.0f + g - 0.625f, true);
    }
    EXPECT_NEAR(p.gravity(), 0.2f, 0.01f);
    EXPECT_NEAR(p.liftFalling(), 2.0f, 0.05f);
    EXPECT_NEAR(p.liftClimbing(), 0.625f, 0.03f);
    // A bump, a launch and a hero resting on the floor among the readings teach nothing.
    for (int i = 0; i < 400; ++i) {
        p.learn(150.0f, 20.5f, 1.0f, 1.0f + g, false);
        p.learn(150.0f, 20.5f, 1.0f, 1.0f + g - 2.0f, true);
        p.learn(150.0f, 20.5f, -1.0f, -1.0f + g - 0.625f, true);
        if (i % 3 == 0) {
            p.learn(150.0f, 20.5f, 2.0f, -1.0f, false);
            p.learn(150.0f, 20.5f, 0.0f, -1.67f, true);
        }
        p.learn(288.0f, 20.5f, 0.0f, 0.0f, true);
    }
    EXPECT_NEAR(p.gravity(), 0.2f, 0.01f);
    EXPECT_NEAR(p.liftFalling(), 2.0f, 0.05f);
    EXPECT_NEAR(p.liftClimbing(), 0.625f, 0.03f);
}

}  // namespace
}  // namespace pf::test
