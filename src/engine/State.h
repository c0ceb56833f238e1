#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Camera.h"
#include "Container.h"
#include "Physics.h"
#include "SceneObject.h"

namespace pf {

class Engine;
class PhysicsObject;

/// One screen of the game: its display list, its scene objects and, when it asks for one,
/// its physics world and camera. The engine holds one current state; setting another
/// destroys the old one first.
///
/// Scene objects are updated every playing frame; killed objects leave at the end of the
/// frame, so an object may kill itself (or be killed by a contact) safely.
class State : public Container {
  public:
    explicit State(std::string stateName);
    ~State() override;

    [[nodiscard]] const std::string& stateName() const { return _stateName; }
    [[nodiscard]] Engine& engine() const { return *_engine; }

    /// Called once when the state becomes current.
    virtual void initialize() {}
    /// A playing frame: `seconds` is always 1/60.
    virtual void update(double seconds);
    /// Called once before the state is dropped.
    virtual void destroy() {}
    /// Adds what this state makes observable to a dump.
    virtual void dump(nlohmann::json& out) const { (void)out; }

    void add(std::shared_ptr<SceneObject> object);
    /// Same as object->kill(): it leaves at the end of the frame.
    void remove(SceneObject* object);
    [[nodiscard]] SceneObject* objectByName(const std::string& name) const;
    [[nodiscard]] const std::vector<std::shared_ptr<SceneObject>>& objects() const {
        return _objects;
    }

    /// Creates the physics world (gravity in points/s², downwards positive).
    Physics& enablePhysics(float gravityY);
    [[nodiscard]] Physics* physics() const { return _physics.get(); }
    Camera camera;

    /// The world's layers, by draw group, below the state's own display objects.
    Container& layer(int group);

    // Driven by the engine.
    void attach(Engine& engine) { _engine = &engine; }
    /// One fixed step of the world, then the contacts it began are handed to their objects
    /// (the world unlocked), then every body's object takes its new place.
    void stepPhysics();
    void endOfFrame();
    void placeViews();

  private:
    /// Tells a leaving object, once the body and update lists no longer hold it.
    void removeNow(const std::shared_ptr<SceneObject>& object);

    std::string _stateName;
    Engine* _engine = nullptr;
    std::vector<std::shared_ptr<SceneObject>> _objects;
    std::unique_ptr<Physics> _physics;
    std::vector<PhysicsObject*> _bodies;  ///< the objects with bodies, synced after each step
    std::uint64_t _killsSeen = 0;         ///< SceneObject::kills() at the last clean-up
    /// The objects of _objects that update every frame, in the same order.
    std::vector<SceneObject*> _updaters;
    /// The objects leaving at the clean-up under way; kept to spare the allocation.
    std::vector<std::shared_ptr<SceneObject>> _leaving;
    std::shared_ptr<Container> _world;
    std::map<int, std::shared_ptr<Container>> _layers;
};

}  // namespace pf
