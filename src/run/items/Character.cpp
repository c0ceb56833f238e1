#include "Character.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/Image.h"
#include "engine/Physics.h"
#include "run/items/Boob.h"
#include "run/items/Cancer.h"
#include "run/items/GroundCancer.h"
#include "run/items/RocketCancer.h"

namespace pf {

namespace {

/// Angular impulse of the tumble, in kg·points²/s (Box2D takes kg·m²/s).
constexpr float kSpinImpulse = 300.0f;
/// Shares of the tumbling hero's horizontal speed and spin kept from one frame to the next,
/// and the speed in points per second below which a grounded hero stops.
constexpr float kTumbleAirKeep = 0.92f;
constexpr float kTumbleGroundKeep = 0.85f;
constexpr float kTumbleSpinKeep = 0.85f;
constexpr float kTumbleRestSpeed = 5.0f;

PhysicsBodyDef heroBody(float width, float height) {
    PhysicsBodyDef def;
    def.type = BodyType::Kinematic;
    def.width = width;
    def.height = height;
    def.material = Character::activeMaterial();
    def.category = "Character";
    def.collidesWith = {"Level"};
    return def;
}
}  // namespace

Character::Character(std::shared_ptr<Image> picture, float width, float height)
    : PhysicsObject("character", heroBody(width, height)), _picture(std::move(picture)) {
    skipUpdates(this);
    _picture->name = "character";
    _picture->touchable = false;
    view = _picture;
    group = 6;
}

Character::~Character() {
    boobCollected.removeAll();
    cancerHit.removeAll();
}

PhysicsMaterial Character::activeMaterial() {
    PhysicsMaterial m;
    m.elasticity = 0.0f;
    m.friction = 0.0f;
    m.density = 1.1f;
    return m;
}

void Character::setActiveState() {
    if (body() != nullptr) {
        Physics::setMaterial(body(), activeMaterial());
    }
}

PhysicsMaterial Character::killedMaterial() {
    PhysicsMaterial m;
    m.elasticity = 0.0f;
    m.friction = 0.5f;
    m.density = 1.1f;
    return m;
}

void Character::setKilledState() {
    if (body() != nullptr) {
        Physics::setMaterial(body(), killedMaterial());
    }
}

void Character::beginContact(PhysicsObject& other) {
    if (!isAlive) {
        return;
    }
    if (dynamic_cast<Boob*>(&other) != nullptr) {
        if (other.name != "init_boob") {
            boobCollected.notify(other);
        }
        return;
    }
    if (dynamic_cast<Cancer*>(&other) != nullptr ||
        dynamic_cast<GroundCancer*>(&other) != nullptr ||
        dynamic_cast<RocketCancer*>(&other) != nullptr) {
        isAlive = false;
        cancerHit.notify(other);
    }
}

void Character::placeView(float cameraX) {
    PhysicsObject::placeView(cameraX);
    view->rotation = rotation + pictureRotation;
}

void Character::startTumble(bool noseUp) {
    if (b2Body* b = body()) {
        const float impulse = kSpinImpulse / (Physics::kPointsPerMeter * Physics::kPointsPerMeter);
        Physics::applyAngularImpulse(b, noseUp ? -impulse : impulse);
    }
}

void Character::slowTheTumble() {
    b2Body* b = body();
    if (b == nullptr || b->GetType() != b2_dynamicBody) {
        return;  // kinematic while a revive lifts it
    }
    // Box2D has no rolling friction: the resistance of the tumbling hero is applied here, a
    // share of its speed each frame, more while it lies on something solid. Whatever the
    // speed of the hit, the hero comes to rest on the floor within the stopped view.
    bool grounded = false;
    for (b2ContactEdge* e = b->GetContactList(); e != nullptr; e = e->next) {
        const b2Contact* c = e->contact;
        if (c->IsTouching() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) {
            grounded = true;
            break;
        }
    }
    Point v = Physics::velocity(b);
    v.x *= grounded ? kTumbleGroundKeep : kTumbleAirKeep;
    if (grounded && std::fabs(v.x) < kTumbleRestSpeed) {
        v.x = 0.0f;
    }
    Physics::setVelocity(b, v);
    if (grounded) {
        b->SetAngularVelocity(b->GetAngularVelocity() * kTumbleSpinKeep);
    }
}

}  // namespace pf
