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
        : SceneObject(std::move(name)), def_(std::move(def)) {
        x = def_.x;
        y = def_.y;
    }
    ~PhysicsObject() override;

    [[nodiscard]] b2Body* body() const { return body_; }
    [[nodiscard]] const PhysicsBodyDef& bodyDef() const { return def_; }
    [[nodiscard]] Physics* physics() const { return physics_; }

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
        if (body_ != nullptr) {
            const b2Transform& t = body_->GetTransform();
            x = t.p.x * Physics::kPointsPerMeter;
            y = t.p.y * Physics::kPointsPerMeter;
            rotation = body_->GetAngle();
        }
    }

  private:
    PhysicsBodyDef def_;
    b2Body* body_ = nullptr;
    Physics* physics_ = nullptr;
};

}  // namespace pf
