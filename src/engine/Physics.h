#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "PhysicsBodyDef.h"
#include "Point.h"

namespace pf {

/// The Box2D world of a state. The game speaks points and points per second; Box2D works in
/// metres, and the conversion lives here only (kPointsPerMeter). Steps are fixed at 1/60 s.
/// Collision categories have names; each name gets its own bit the first time it is used.
class Physics {
  public:
    static constexpr float kPointsPerMeter = 30.0f;
    static constexpr float kStep = 1.0f / 60.0f;

    /// Called when two shapes start to touch, during step(); the arguments are the bodies'
    /// user ids. A handler must not create or destroy bodies: it marks objects for removal
    /// at the end of the frame instead.
    using ContactHandler = std::function<void(std::uintptr_t a, std::uintptr_t b)>;

    explicit Physics(float gravityY = 0.0f);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// Gravity in points per second squared.
    void setGravity(float x, float y);
    [[nodiscard]] Point gravity() const;

    /// Bit of a category; the first 15 names get their own, later ones share the last.
    std::uint16_t category(const std::string& name);

    /// `userId` identifies the body in contact reports (usually its scene object).
    b2Body* createBody(const PhysicsBodyDef& def, std::uintptr_t userId);
    void destroyBody(b2Body* body);

    void setContactHandler(ContactHandler handler) { onBeginContact_ = std::move(handler); }

    void step();
    [[nodiscard]] int bodyCount() const { return world_.GetBodyCount(); }
    [[nodiscard]] b2World& world() { return world_; }

    // Conversions and accessors in points.
    static float toMeters(float points) { return points / kPointsPerMeter; }
    static float toPoints(float meters) { return meters * kPointsPerMeter; }
    static Point position(const b2Body* b);
    static void setPosition(b2Body* b, Point p);
    static Point velocity(const b2Body* b);
    static void setVelocity(b2Body* b, Point v);
    /// Impulse in kg·points/s at the body's centre.
    static void applyImpulse(b2Body* b, Point impulse);
    static void applyAngularImpulse(b2Body* b, float impulse);
    static void setType(b2Body* b, BodyType type);
    /// Changes one shape's material (all shapes of the body).
    static void setMaterial(b2Body* b, const PhysicsMaterial& m);

  private:
    class Listener : public b2ContactListener {
      public:
        explicit Listener(Physics& owner) : owner_(owner) {}
        void BeginContact(b2Contact* contact) override;

      private:
        Physics& owner_;
    };

    b2World world_;
    Listener listener_;
    ContactHandler onBeginContact_;
    std::map<std::string, std::uint16_t> categories_;
};

}  // namespace pf
