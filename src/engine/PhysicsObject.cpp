#include "PhysicsObject.h"

#include "State.h"

namespace pf {

PhysicsObject::~PhysicsObject() {
    if (physics_ != nullptr && body_ != nullptr) {
        physics_->destroyBody(body_);
    }
}

void PhysicsObject::setPosition(Point p) {
    x = p.x;
    y = p.y;
    def_.x = p.x;
    def_.y = p.y;
    if (body_ != nullptr) {
        Physics::setPosition(body_, p);
    }
}

Point PhysicsObject::velocity() const {
    return body_ ? Physics::velocity(body_) : Point{};
}

void PhysicsObject::setVelocity(Point v) {
    if (body_ != nullptr) {
        Physics::setVelocity(body_, v);
    }
}

void PhysicsObject::addedTo(State& state) {
    physics_ = state.physics();
    if (physics_ != nullptr && body_ == nullptr) {
        def_.x = x;
        def_.y = y;
        body_ = physics_->createBody(def_, reinterpret_cast<std::uintptr_t>(this));
    }
}

void PhysicsObject::removedFrom(State& state) {
    (void)state;
    if (physics_ != nullptr && body_ != nullptr) {
        physics_->destroyBody(body_);
    }
    body_ = nullptr;
    physics_ = nullptr;
}

void PhysicsObject::placeView(float cameraX) {
    syncFromBody();
    SceneObject::placeView(cameraX);
}

}  // namespace pf
