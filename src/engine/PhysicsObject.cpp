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
    // A body made later starts where the object is (addedTo copies x and y into the
    // definition), so the definition is left alone while the body moves: a tween that moves
    // the body every frame then touches one line of the object less.
    if (_body != nullptr) {
        Physics::setPosition(_body, p);
    } else {
        _def.x = p.x;
        _def.y = p.y;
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
