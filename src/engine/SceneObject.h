#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "DisplayObject.h"
#include "Point.h"

class b2Body;

namespace pf {

class PhysicsObject;
class State;

/// An object of a state's world. Its position (x, y) is its centre in world points; its view
/// is drawn centred there, moved by minus `anchor` (so an anchor y of 20 lifts the picture
/// 20 points), and shifted by the camera times `parallax` (0: fixed on screen, 1: moves
/// with the world). Views go into the layer of their draw `group`, lower groups behind.
class alignas(64) SceneObject {
  public:
    explicit SceneObject(std::string name) : name(std::move(name)) {}
    virtual ~SceneObject() = default;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // The fields every frame reads or writes come first, with the body and the flags the
    // state's walks test below: with the object aligned to a cache line they share its first
    // line, and a frame's sync, update and placement touch that line only.
    float parallax = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  ///< radians
    Point anchor;
    std::shared_ptr<DisplayObject> view;

  protected:
    /// The Box2D body of a PhysicsObject (null for the others, and before it is made); it
    /// lives here, not in PhysicsObject, to share the first line.
    b2Body* _body = nullptr;

  private:
    bool _killed = false;
    bool _updates = true;
    bool _holdBounds = false;
    /// The state whose list holds the object, kept by that state: joining twice is a
    /// check, not a search.
    State* _memberOf = nullptr;

  public:
    int group = 0;
    std::string name;

    /// Marks the object for removal at the end of the frame.
    void kill() {
        if (!_killed) {
            _killed = true;
            ++_kills;
        }
    }
    /// How many times any object has been killed: a state whose count has not moved since
    /// its last clean-up has nothing to remove.
    [[nodiscard]] static std::uint64_t kills() { return _kills; }
    [[nodiscard]] bool killed() const { return _killed; }
    void revive() { _killed = false; }
    /// True from State::add until the state has let it go at the end of a frame.
    [[nodiscard]] bool inState() const { return _memberOf != nullptr; }

    /// Called every playing frame while the object is in a state (unless it skips updates).
    virtual void update(double seconds) { (void)seconds; }
    /// False for objects whose update is known to do nothing: the state does not call it.
    [[nodiscard]] bool updatesEachFrame() const { return _updates; }
    virtual void addedTo(State& state) { (void)state; }
    virtual void removedFrom(State& state) { (void)state; }
    /// Places the view for a camera whose left edge is at `cameraX`.
    virtual void placeView(float cameraX);
    /// This object as one with a body, or null; cheaper than a dynamic_cast when objects
    /// join a state several times a second.
    virtual PhysicsObject* asPhysicsObject() { return nullptr; }
    /// A promise that the local bounds of the current view never change (a strip built
    /// once): placeView works them out once instead of every frame. A new view is measured
    /// again, and so is the same one when this is called again after changing it.
    void holdViewBounds() {
        _holdBounds = true;
        _heldView = nullptr;
    }

  protected:
    /// For the constructor of a final class that keeps the empty update above: the state
    /// then spares it the call every frame. Checked when compiled, so that no class with an
    /// update of its own (nor a subclass that could add one) skips it.
    template <typename T>
    void skipUpdates(const T* self) {
        static_assert(std::is_final_v<T>, "only a final class can promise an empty update");
        static_assert(std::is_same_v<decltype(&T::update), void (SceneObject::*)(double)>,
                      "a class with its own update cannot skip it");
        (void)self;
        _updates = false;
    }

    /// The view's local bounds, measured once for a view whose bounds are held.
    [[nodiscard]] Rect viewBounds();

  private:
    friend class State;
    inline static std::uint64_t _kills = 0;
    /// The view _heldBounds belongs to, held so that no later view takes its address.
    std::shared_ptr<DisplayObject> _heldView;
    Rect _heldBounds;
};

}  // namespace pf
