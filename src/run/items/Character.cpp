#include "Character.h"

#include "engine/Image.h"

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
    : PhysicsObject("character", heroBody(width, height)), picture_(std::move(picture)) {
    picture_->name = "character";
    picture_->touchable = false;
    view = picture_;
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

void Character::placeView(float cameraX) {
    PhysicsObject::placeView(cameraX);
    view->rotation = pictureRotation;
}

}  // namespace pf
