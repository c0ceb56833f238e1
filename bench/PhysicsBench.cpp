// One fixed step of a run's world: a hero, floor and ceiling strips and 50 sensor bodies,
// through the physics wrapper beside the same world built on Box2D directly.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/Physics.h"
#include "engine/PhysicsObject.h"
#include "engine/State.h"

namespace {

constexpr int kSensors = 50;

void BM_PhysicsWrapperStep(benchmark::State& state) {
    pf::State world("bench");
    world.enablePhysics(600.0f);
    std::vector<std::shared_ptr<pf::PhysicsObject>> objects;
    pf::PhysicsBodyDef hero;
    hero.x = 100.0f;
    hero.y = 150.0f;
    hero.width = 47.0f;
    hero.height = 41.0f;
    hero.category = "Character";
    objects.push_back(std::make_shared<pf::PhysicsObject>("hero", hero));
    for (int i = 0; i < 6; ++i) {
        pf::PhysicsBodyDef strip;
        strip.type = pf::BodyType::Static;
        strip.x = 240.0f + 479.0f * static_cast<float>(i % 3);
        strip.y = i < 3 ? 325.0f : -5.0f;
        strip.width = 480.0f;
        strip.height = 10.0f;
        objects.push_back(std::make_shared<pf::PhysicsObject>("strip", strip));
    }
    for (int i = 0; i < kSensors; ++i) {
        pf::PhysicsBodyDef orb;
        orb.type = pf::BodyType::Kinematic;
        orb.x = 200.0f + 30.0f * static_cast<float>(i);
        orb.y = 40.0f + static_cast<float>((i * 37) % 240);
        orb.width = orb.height = 20.0f;
        orb.sensor = true;
        orb.category = "Item";
        orb.collidesWith = {"Character"};
        objects.push_back(std::make_shared<pf::PhysicsObject>("orb", orb));
    }
    for (auto& o : objects) {
        world.add(o);
    }
    pf::Physics::setVelocity(objects[0]->body(), {250.0f, 0.0f});
    for (auto _ : state) {
        world.stepPhysics();  // the step and every object's new place
    }
}

void BM_Box2dDirectStep(benchmark::State& state) {
    constexpr float m = 1.0f / 30.0f;  // metres per point
    b2World world(b2Vec2(0.0f, 600.0f * m));
    std::vector<b2Body*> bodies;
    auto make = [&](b2BodyType type, float x, float y, float w, float h, bool sensor, uint16_t cat,
                    uint16_t mask) {
        b2BodyDef bd;
        bd.type = type;
        bd.position = b2Vec2(x * m, y * m);
        b2Body* b = world.CreateBody(&bd);
        b2PolygonShape box;
        box.SetAsBox(w / 2.0f * m, h / 2.0f * m);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = sensor;
        fd.density = 1.0f;
        fd.friction = 0.6f;
        fd.filter.categoryBits = cat;
        fd.filter.maskBits = mask;
        b->CreateFixture(&fd);
        bodies.push_back(b);
        return b;
    };
    b2Body* hero = make(b2_dynamicBody, 100, 150, 47, 41, false, 2, 0xFFFF);
    for (int i = 0; i < 6; ++i) {
        make(b2_staticBody, 240.0f + 479.0f * static_cast<float>(i % 3), i < 3 ? 325.0f : -5.0f,
             480, 10, false, 1, 0xFFFF);
    }
    for (int i = 0; i < kSensors; ++i) {
        make(b2_kinematicBody, 200.0f + 30.0f * static_cast<float>(i),
             40.0f + static_cast<float>((i * 37) % 240), 20, 20, true, 4, 2);
    }
    hero->SetLinearVelocity(b2Vec2(250.0f * m, 0.0f));
    struct Pose {
        float x, y, rotation;
    };
    std::vector<Pose> poses(bodies.size());
    for (auto _ : state) {
        world.Step(1.0f / 60.0f, 8, 3);
        // The same work the wrapper's objects do: read every body back in points.
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const b2Vec2 p = bodies[i]->GetPosition();
            poses[i] = Pose{p.x * 30.0f, p.y * 30.0f, bodies[i]->GetAngle()};
        }
        benchmark::DoNotOptimize(poses.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_PhysicsWrapperStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Box2dDirectStep)->Unit(benchmark::kMicrosecond);

}  // namespace
