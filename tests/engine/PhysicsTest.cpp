#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/ObjectPool.h"
#include "engine/Physics.h"
#include "engine/PhysicsObject.h"
#include "engine/State.h"

namespace pf {
namespace {

class Probe : public PhysicsObject {
  public:
    Probe(std::string n, PhysicsBodyDef d, std::set<std::string>& hits)
        : PhysicsObject(std::move(n), std::move(d)), hits_(hits) {}
    void beginContact(PhysicsObject& other) override { hits_.insert(name + ">" + other.name); }

  private:
    std::set<std::string>& hits_;
};

PhysicsBodyDef box(BodyType type, float x, float y, std::string category,
                   std::vector<std::string> mask, bool sensor) {
    PhysicsBodyDef d;
    d.type = type;
    d.x = x;
    d.y = y;
    d.width = 20.0f;
    d.height = 20.0f;
    d.sensor = sensor;
    d.category = std::move(category);
    d.collidesWith = std::move(mask);
    return d;
}

TEST(PhysicsTest, SensorsReportContactsOnlyBetweenCategoriesTheirMasksAllow) {
    State state("test");
    state.enablePhysics(0.0f);
    std::set<std::string> hits;
    auto hero =
        std::make_shared<Probe>("hero", box(BodyType::Dynamic, 0, 0, "Character", {}, false), hits);
    auto orb = std::make_shared<Probe>(
        "orb", box(BodyType::Kinematic, 10, 0, "Item", {"Character"}, true), hits);
    // The ghost takes items, but the orb takes only characters: both sides must agree.
    auto ghost = std::make_shared<Probe>(
        "ghost", box(BodyType::Kinematic, 0, 5, "Ghost", {"Item"}, true), hits);
    // A character that takes only items meets the orb but not the hero. (Two kinematic
    // bodies never touch in Box2D, so it is dynamic.)
    auto seeker = std::make_shared<Probe>(
        "seeker", box(BodyType::Dynamic, 5, 5, "Character", {"Item"}, true), hits);
    state.add(hero);
    state.add(orb);
    state.add(ghost);
    state.add(seeker);
    for (int i = 0; i < 3; ++i) {
        state.stepPhysics();
    }
    EXPECT_EQ(hits, (std::set<std::string>{"hero>orb", "orb>hero", "seeker>orb", "orb>seeker"}));
    // A sensor never pushes: the hero has not moved.
    EXPECT_NEAR(hero->velocity().x, 0.0f, 1e-4f);
}

TEST(PhysicsTest, GravityAndImpulsesWorkInPointsAndKinematicBodiesIgnoreGravity) {
    State state("test");
    state.enablePhysics(600.0f);
    std::set<std::string> hits;
    auto falling = std::make_shared<Probe>("f", box(BodyType::Dynamic, 0, 0, "", {}, false), hits);
    auto floating =
        std::make_shared<Probe>("k", box(BodyType::Kinematic, 500, 0, "", {}, false), hits);
    state.add(falling);
    state.add(floating);
    floating->setVelocity({120.0f, 0.0f});
    for (int i = 0; i < 60; ++i) {
        state.stepPhysics();
    }
    falling->update(0.0);
    floating->update(0.0);
    EXPECT_NEAR(falling->velocity().y, 600.0f, 1.0f);  // one second of gravity
    EXPECT_NEAR(falling->y, 300.0f, 10.0f);
    EXPECT_NEAR(floating->x, 620.0f, 0.5f);
    EXPECT_NEAR(floating->y, 0.0f, 1e-3f);
}

TEST(ObjectPoolTest, GrowsByExactlyOneWhenEmptyAndReusesReleasedObjects) {
    int made = 0;
    ObjectPool<int> pool(
        [&] {
            ++made;
            return std::make_shared<int>(made);
        },
        2);
    EXPECT_EQ(made, 2);
    auto a = pool.get();
    auto b = pool.get();
    auto c = pool.get();
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool.size(), 3u);
    EXPECT_TRUE(pool.release(b));
    EXPECT_FALSE(pool.release(b));  // twice is once
    EXPECT_EQ(pool.get(), b);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool.inUse(), 3u);
    EXPECT_EQ(pool.used().front(), a);
}

TEST(CameraTest, FollowsTheTargetHorizontallyWithinItsBounds) {
    SceneObject hero("hero");
    Camera cam;
    cam.setViewport(480.0f);
    cam.setTarget(&hero);
    cam.targetPosition = Point{120.0f, 160.0f};
    cam.bounds = Rect{0.0f, 0.0f, 1e9f, 320.0f};
    hero.x = 50.0f;
    cam.reset();
    EXPECT_FLOAT_EQ(cam.x(), 0.0f);  // never shows x < 0
    hero.x = 1000.0f;
    hero.y = -400.0f;
    cam.easing = 0.5f;
    cam.update();
    EXPECT_FLOAT_EQ(cam.x(), 440.0f);  // half of the way to 880
    cam.update();
    EXPECT_FLOAT_EQ(cam.x(), 660.0f);
    cam.easing = 1.0f;
    cam.update();
    EXPECT_FLOAT_EQ(cam.x(), 880.0f);
}

}  // namespace
}  // namespace pf
