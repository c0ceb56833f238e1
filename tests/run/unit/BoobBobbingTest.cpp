/*
 * Runs a real engine without a window and follows one orb through its bobbing, comparing its
 * position after each step with a curve worked out independently from the engine clock. The
 * physics body is read in the same frame, so an orb whose picture moves without its body fails
 * too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../../engine/HeadlessConfig.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Physics.h"
#include "engine/State.h"
#include "run/items/Boob.h"

namespace pf {
namespace {

/// A state with a world and nothing else, for one orb.
class World : public State {
  public:
    World() : State("world") {}
    void initialize() override { enablePhysics(0.0f); }
};

TEST(BoobBobbingTest, AnOrbBobsAlongBothAxesAndItsBodyGoesWithIt) {
    Engine engine(test::headlessConfig());
    ASSERT_TRUE(engine.start());
    auto world = std::make_shared<World>();
    engine.setState(world);
    engine.step();
    Frame picture;
    picture.width = 23.0f;
    picture.height = 23.0f;
    auto orb = std::make_shared<Boob>("boob", 23.0f, std::make_shared<Image>(&picture));
    orb->setPosition({100.0f, 200.0f});
    world->add(orb);
    struct Case {
        float targetX;  ///< negative: the orb's own x
        float targetY;
    };
    for (const Case c : {Case{-1.0f, 190.0f}, Case{112.0f, 188.0f}}) {
        orb->setPosition({100.0f, 200.0f});
        orb->move(0.0, c.targetY, c.targetX);
        // Time is taken from the clock and not from the frame count, so the expected curve holds
        // whatever length a step has.
        const double startMs = engine.clock().now();
        const double toX = c.targetX < 0.0f ? 100.0 : c.targetX;
        // Out for 1 s, back for 1 s, sine in and out, and again.
        for (int frame = 1; frame <= 150; ++frame) {
            engine.step();
            const double t = (engine.clock().now() - startMs) / 1000.0;
            const double leg = std::fmod(t, 2.0);
            // Folds the two-second cycle into one leg: at 1.5 s the orb is halfway back, u is 0.5
            // and k is 0.5, so a target of 190 puts it at y 195.
            const double u = leg <= 1.0 ? leg : 2.0 - leg;
            const double k = 0.5 * (1.0 - std::cos(3.14159265358979323846 * u));
            const double wantX = 100.0 + (toX - 100.0) * k;
            const double wantY = 200.0 + (c.targetY - 200.0) * k;
            ASSERT_NEAR(orb->x, wantX, 1e-3) << "frame " << frame;
            ASSERT_NEAR(orb->y, wantY, 1e-3) << "frame " << frame;
            const Point body = Physics::position(orb->body());
            ASSERT_NEAR(body.x, orb->x, 1e-3) << "frame " << frame;
            ASSERT_NEAR(body.y, orb->y, 1e-3) << "frame " << frame;
        }
        EXPECT_TRUE(orb->bobbing());
        // Ends the endless tween before the next case puts the orb back at its starting point and
        // moves it again.
        orb->stopTween();
        EXPECT_FALSE(orb->bobbing());
    }
}

}  // namespace
}  // namespace pf
