#pragma once

#include "Physics.h"
#include "PhysicsBodyDef.h"
#include "SceneObject.h"

namespace pf {

/// A scene object with a Box2D body, made when the object joins a state with physics and
/// destroyed when it leaves. Position and rotation follow the body.
class PhysicsObject : public SceneObject {
  public:
    PhysicsObject(std::string name, PhysicsBodyDef def)
        : SceneObject(std::move(name)), _def(std::move(def)) {
        x = _def.x;
        y = _def.y;
    }
    ~PhysicsObject() override;

    [[nodiscard]] b2Body* body() const { return _body; }
    [[nodiscard]] const PhysicsBodyDef& bodyDef() const { return _def; }
    [[nodiscard]] Physics* physics() const { return _physics; }

    /// Moves the body (or, before it exists, where it will be made).
    void setPosition(Point p);
    [[nodiscard]] Point velocity() const;
    void setVelocity(Point v);

    /// Another object's body started touching this one's in the last world step; called once
    /// that step has returned (see Physics::ContactHandler).
    virtual void beginContact(PhysicsObject& other) { (void)other; }

    void addedTo(State& state) override;
    void removedFrom(State& state) override;
    void placeView(float cameraX) override;
    PhysicsObject* asPhysicsObject() final { return this; }

    /// Takes position and rotation from the body; the state calls it after every step.
    void syncFromBody() {
        if (_body != nullptr) {
            const b2Transform& t = _body->GetTransform();
            x = t.p.x * Physics::kPointsPerMeter;
            y = t.p.y * Physics::kPointsPerMeter;
            rotation = _body->GetAngle();
        }
    }

  private:
    Physics* _physics = nullptr;
    PhysicsBodyDef _def;
};

}  // namespace pf
