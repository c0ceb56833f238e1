#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

    /// Called for two shapes that started to touch, with their bodies' user ids. step()
    /// collects the pairs while Box2D steps and calls the handler for each, in the order they
    /// began, once the world's step has returned: the world is not locked, so a handler may
    /// set velocities, apply impulses or change bodies, and that acts from the next step on.
    /// A pair one of whose bodies is destroyed before its turn (by an earlier handler, say)
    /// is dropped. A handler must not call step().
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

    void setContactHandler(ContactHandler handler) { _onBeginContact = std::move(handler); }

    /// One world step of kStep, then the begin-contact handler for the pairs it began.
    void step();
    [[nodiscard]] int bodyCount() const { return _world.GetBodyCount(); }
    [[nodiscard]] b2World& world() { return _world; }
    /// How long b2World::Step took in the last step(), in microseconds, by the steady clock
    /// (Box2D's own profile counts whole microseconds on Linux).
    [[nodiscard]] double lastWorldStepUs() const { return _lastWorldStepUs; }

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
    /// Box2D's callbacks: pairs that begin touching are queued, and a body that goes takes
    /// its queued pairs with it.
    class Listener : public b2ContactListener, public b2DestructionListener {
      public:
        explicit Listener(Physics& owner) : _owner(owner) {}
        void BeginContact(b2Contact* contact) override;
        void SayGoodbye(b2Fixture* fixture) override;
        void SayGoodbye(b2Joint* joint) override { (void)joint; }

      private:
        Physics& _owner;
    };
    /// Two bodies that began touching in the current step; null once either is destroyed.
    struct Began {
        b2Body* a;
        b2Body* b;
    };

    void dispatchContacts();

    b2World _world;
    Listener _listener;
    ContactHandler _onBeginContact;
    std::vector<Began> _began;  ///< in the order Box2D reported them
    double _lastWorldStepUs = 0.0;
    std::map<std::string, std::uint16_t> _categories;
};

}  // namespace pf
