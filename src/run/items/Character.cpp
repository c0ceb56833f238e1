#include "Character.h"

#include "engine/Image.h"
#include "run/items/Boob.h"
#include "run/items/Cancer.h"
#include "run/items/GroundCancer.h"
#include "run/items/RocketCancer.h"

namespace pf {

namespace {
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

}  // namespace pf
