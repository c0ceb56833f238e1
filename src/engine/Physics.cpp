/*
 * Wraps a Box2D world so that callers work in points while the solver works in metres. Building a
 * body turns its definition into a box fixture and turns category names into filter bits. During a
 * step the listener only queues the pairs that begin touching; once the world has returned and is
 * unlocked, the queue is replayed to the handler and emptied. Destroying a body blanks its queued
 * pairs through the same listener, so the replay never follows a pointer to a dead body.
 */
#include "Physics.h"

#include <chrono>

#include <vector>

#include "Log.h"

namespace pf {

namespace {
b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    return b2_dynamicBody;
}
}  // namespace

Physics::Physics(float gravityY) : _world(b2Vec2(0.0f, toMeters(gravityY))), _listener(*this) {
    _world.SetContactListener(&_listener);
    _world.SetDestructionListener(&_listener);
    _categories["default"] = 1;
}

Physics::~Physics() {
    // The listener is declared after the world and so is destroyed before it; detaching leaves the
    // world no dangling pointer.
    _world.SetContactListener(nullptr);
    _world.SetDestructionListener(nullptr);
}

void Physics::setGravity(float x, float y) {
    _world.SetGravity(b2Vec2(toMeters(x), toMeters(y)));
}

Point Physics::gravity() const {
    const b2Vec2 g = _world.GetGravity();
    return Point{toPoints(g.x), toPoints(g.y)};
}

std::uint16_t Physics::category(const std::string& name) {
    const std::string key = name.empty() ? "default" : name;
    const auto it = _categories.find(key);
    if (it != _categories.end()) {
        return it->second;
    }
    const std::size_t n = _categories.size();
    // "default" takes bit 1 in the constructor, so the next new name finds n = 1 and gets 2, and
    // the sixteenth entry gets 0x8000. Later names are not stored, so each lookup of one warns
    // again.
    if (n >= 16) {
        Log::warning("Too many physics categories; \"" + key + "\" shares the last one");
        return 0x8000;
    }
    const auto bit = static_cast<std::uint16_t>(1u << n);
    _categories[key] = bit;
    return bit;
}

b2Body* Physics::createBody(const PhysicsBodyDef& def, std::uintptr_t userId) {
    b2BodyDef bd;
    bd.type = toB2(def.type);
    bd.position = b2Vec2(toMeters(def.x), toMeters(def.y));
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.bullet;
    bd.gravityScale = def.gravityScale;
    bd.userData.pointer = userId;
    b2Body* body = _world.CreateBody(&bd);

    b2PolygonShape box;
    // SetAsBox takes half extents: a width of 60 points becomes 30 points, or 1 metre, either side
    // of the centre.
    box.SetAsBox(toMeters(def.width / 2.0f), toMeters(def.height / 2.0f),
                 b2Vec2(toMeters(def.offsetX), toMeters(def.offsetY)), 0.0f);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.isSensor = def.sensor;
    fd.density = def.material.density;
    fd.friction = def.material.friction;
    fd.restitution = def.material.elasticity;
    fd.filter.categoryBits = category(def.category);
    // Box2D lets two shapes collide only if each one's mask holds the other's category, so naming
    // a category on one side is not enough.
    if (def.collidesWith.empty()) {
        fd.filter.maskBits = 0xFFFF;
    } else {
        std::uint16_t mask = 0;
        for (const auto& c : def.collidesWith) {
            // Naming a category here claims its bit even if no body belongs to it yet.
            mask |= category(c);
        }
        fd.filter.maskBits = mask;
    }
    body->CreateFixture(&fd);
    return body;
}

void Physics::destroyBody(b2Body* body) {
    if (body != nullptr) {
        _world.DestroyBody(body);
    }
}

void Physics::step() {
    const auto t0 = std::chrono::steady_clock::now();
    // 8 velocity and 3 position iterations; the time measured leaves out the handlers.
    _world.Step(kStep, 8, 3);
    _lastWorldStepUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    dispatchContacts();
}

void Physics::dispatchContacts() {
    // By index: a handler that destroys a body clears later pairs in place.
    for (std::size_t i = 0; i < _began.size(); ++i) {
        const Began pair = _began[i];
        // Both pointers are cleared together, so testing one is enough.
        if (pair.a != nullptr && _onBeginContact) {
            _onBeginContact(pair.a->GetUserData().pointer, pair.b->GetUserData().pointer);
        }
    }
    _began.clear();
}

void Physics::Listener::BeginContact(b2Contact* contact) {
    if (_owner._onBeginContact) {
        _owner._began.push_back(
            Began{contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody()});
    }
}

void Physics::Listener::SayGoodbye(b2Fixture* fixture) {
    const b2Body* body = fixture->GetBody();
    for (Began& pair : _owner._began) {
        if (pair.a == body || pair.b == body) {
            // Blanked rather than erased, because an erase during dispatch would shift later pairs
            // down and the index loop would skip one.
            pair = Began{nullptr, nullptr};
        }
    }
}

Point Physics::position(const b2Body* b) {
    const b2Vec2 p = b->GetPosition();
    return Point{toPoints(p.x), toPoints(p.y)};
}

void Physics::setPosition(b2Body* b, Point p) {
    b->SetTransform(b2Vec2(toMeters(p.x), toMeters(p.y)), b->GetAngle());
    // SetTransform does not wake a sleeping body.
    b->SetAwake(true);
}

Point Physics::velocity(const b2Body* b) {
    const b2Vec2 v = b->GetLinearVelocity();
    return Point{toPoints(v.x), toPoints(v.y)};
}

void Physics::setVelocity(b2Body* b, Point v) {
    b->SetLinearVelocity(b2Vec2(toMeters(v.x), toMeters(v.y)));
    b->SetAwake(true);
}

void Physics::applyImpulse(b2Body* b, Point impulse) {
    // Mass is not scaled, so an impulse of 60 on a 2 kg body becomes 2 kg·m/s and adds 1 m/s, or
    // 30 points per second.
    b->ApplyLinearImpulseToCenter(b2Vec2(toMeters(impulse.x), toMeters(impulse.y)), true);
}

void Physics::applyAngularImpulse(b2Body* b, float impulse) {
    b->ApplyAngularImpulse(impulse, true);
}

void Physics::setType(b2Body* b, BodyType type) {
    b->SetType(toB2(type));
    b->SetAwake(true);
}

void Physics::setMaterial(b2Body* b, const PhysicsMaterial& m) {
    for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        f->SetDensity(m.density);
        f->SetFriction(m.friction);
        f->SetRestitution(m.elasticity);
    }
    // SetDensity leaves the body's mass as it was until this recomputes it.
    b->ResetMassData();
}

}  // namespace pf
