#include "PhysicsObject.h"

#include "State.h"

namespace pf {

PhysicsObject::~PhysicsObject() {
    if (_physics != nullptr && _body != nullptr) {
        _physics->destroyBody(_body);
    }
}

void PhysicsObject::setPosition(Point p) {
    x = p.x;
    y = p.y;
    _def.x = p.x;
    _def.y = p.y;
    if (_body != nullptr) {
        Physics::setPosition(_body, p);
    }
}

Point PhysicsObject::velocity() const {
    return _body ? Physics::velocity(_body) : Point{};
}

void PhysicsObject::setVelocity(Point v) {
    if (_body != nullptr) {
        Physics::setVelocity(_body, v);
    }
}

void PhysicsObject::addedTo(State& state) {
    _physics = state.physics();
    if (_physics != nullptr && _body == nullptr) {
        _def.x = x;
        _def.y = y;
        _body = _physics->createBody(_def, reinterpret_cast<std::uintptr_t>(this));
    }
}

void PhysicsObject::removedFrom(State& state) {
    (void)state;
    if (_physics != nullptr && _body != nullptr) {
        _physics->destroyBody(_body);
    }
    _body = nullptr;
    _physics = nullptr;
}

void PhysicsObject::placeView(float cameraX) {
    syncFromBody();
    SceneObject::placeView(cameraX);
}

}  // namespace pf
