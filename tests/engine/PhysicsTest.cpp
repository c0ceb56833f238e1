#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ObjectPool.h"
#include "engine/Physics.h"
#include "engine/PhysicsObject.h"
#include "engine/State.h"

namespace pf {
namespace {

class Probe : public PhysicsObject {
  public:
    Probe(std::string n, PhysicsBodyDef d, std::set<std::string>& hits)
        : PhysicsObject(std::move(n), std::move(d)), _hits(hits) {}
    void beginContact(PhysicsObject& other) override { _hits.insert(name + ">" + other.name); }

  private:
    std::set<std::string>& _hits;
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

/// Three fliers crossing a field of sensors, several meeting in the same step, built the
/// same way in any world it is given. User ids: fliers 1 to 3, sensors 10 and up.
void buildField(Physics& world) {
    for (int i = 0; i < 3; ++i) {
        const float y = 60.0f * static_cast<float>(i);
        b2Body* flier = world.createBody(box(BodyType::Dynamic, 0, y, "Character", {}, false),
                                         static_cast<std::uintptr_t>(1 + i));
        Physics::setVelocity(flier, {600.0f + 120.0f * static_cast<float>(i), 0.0f});
    }
    int id = 10;
    for (const float x : {40.0f, 41.0f, 90.0f}) {
        for (const float y : {-8.0f, 8.0f, 60.0f, 120.0f}) {
            world.createBody(box(BodyType::Kinematic, x, y, "Item", {"Character"}, true),
                             static_cast<std::uintptr_t>(id++));
        }
    }
}

/// One begin contact: the step it followed and the two user ids.
using Began = std::tuple<int, std::uintptr_t, std::uintptr_t>;

/// Box2D's own report, straight from inside the step.
class BeganRecorder : public b2ContactListener {
  public:
    void BeginContact(b2Contact* c) override {
        seen.emplace_back(step, c->GetFixtureA()->GetBody()->GetUserData().pointer,
                          c->GetFixtureB()->GetBody()->GetUserData().pointer);
    }
    int step = 0;
    std::vector<Began> seen;
};

TEST(PhysicsContactsTest, PairsAreHandedOverAfterTheStepInTheOrderBox2DBeganThem) {
    BeganRecorder box2d;
    Physics reference(0.0f);
    buildField(reference);
    reference.world().SetContactListener(&box2d);

    Physics physics(0.0f);
    buildField(physics);
    int step = 0;
    std::vector<Began> handed;
    int insideStep = 0;
    physics.setContactHandler([&](std::uintptr_t a, std::uintptr_t b) {
        insideStep += physics.world().IsLocked() ? 1 : 0;
        handed.emplace_back(step, a, b);
    });
    for (; step < 20; ++step) {
        box2d.step = step;
        reference.step();
        physics.step();
    }
    EXPECT_EQ(insideStep, 0);
    EXPECT_EQ(handed, box2d.seen);
    // The field is one where order shows: some step begins several pairs.
    std::map<int, int> perStep;
    for (const auto& [s, a, b] : box2d.seen) {
        ++perStep[s];
    }
    EXPECT_GE(std::max_element(perStep.begin(), perStep.end(),
                               [](auto l, auto r) { return l.second < r.second; })
                  ->second,
              3);
}

TEST(PhysicsContactsTest, APairWhoseBodyGoesBeforeItsTurnIsDropped) {
    // A flier meets two sensors in the same step; the handler of the first pair destroys the
    // other sensor.
    Physics physics(0.0f);
    b2Body* flier = physics.createBody(box(BodyType::Dynamic, 0, 0, "Character", {}, false), 1);
    Physics::setVelocity(flier, {600.0f, 0.0f});
    std::map<std::uintptr_t, b2Body*> sensors;
    for (const std::uintptr_t id : {10u, 11u}) {
        sensors[id] = physics.createBody(
            box(BodyType::Kinematic, 40, id == 10u ? -8.0f : 8.0f, "Item", {"Character"}, true),
            id);
    }
    std::vector<std::uintptr_t> met;
    physics.setContactHandler([&](std::uintptr_t a, std::uintptr_t b) {
        const std::uintptr_t sensor = a == 1 ? b : a;
        met.push_back(sensor);
        const std::uintptr_t other = sensor == 10u ? 11u : 10u;
        if (sensors.count(other) != 0) {
            physics.destroyBody(sensors[other]);
            sensors.erase(other);
        }
    });
    for (int i = 0; i < 10 && met.empty(); ++i) {
        physics.step();
    }
    ASSERT_EQ(met.size(), 1u);
    for (int i = 0; i < 10; ++i) {
        physics.step();
    }
    EXPECT_EQ(met.size(), 1u);
    EXPECT_EQ(physics.bodyCount(), 2);
}

/// Moves whatever it meets to x = 500 through its body only.
class Mover : public PhysicsObject {
  public:
    using PhysicsObject::PhysicsObject;
    void beginContact(PhysicsObject& other) override {
        Physics::setPosition(other.body(), {500.0f, 0.0f});
    }
};

TEST(PhysicsContactsTest, ObjectsTakeTheirPlacesAfterTheirContactHandlersRan) {
    State state("test");
    state.enablePhysics(0.0f);
    std::set<std::string> hits;
    auto flier = std::make_shared<Probe>(
        "flier", box(BodyType::Dynamic, 0, 0, "Character", {}, false), hits);
    auto mover = std::make_shared<Mover>(
        "mover", box(BodyType::Kinematic, 15, 0, "Item", {"Character"}, true));
    state.add(flier);
    state.add(mover);
    for (int i = 0; i < 3 && hits.empty(); ++i) {
        state.stepPhysics();
    }
    ASSERT_EQ(hits, (std::set<std::string>{"flier>mover"}));
    EXPECT_FLOAT_EQ(flier->x, 500.0f);  // the step that met it shows where the handler put it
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
