#pragma once

#include <memory>
#include <string>

#include "DisplayObject.h"
#include "Point.h"

namespace pf {

class State;

/// An object of a state's world. Its position (x, y) is its centre in world points; its view
/// is drawn centred there, moved by minus `anchor` (so an anchor y of 20 lifts the picture
/// 20 points), and shifted by the camera times `parallax` (0: fixed on screen, 1: moves
/// with the world). Views go into the layer of their draw `group`, lower groups behind.
class SceneObject {
  public:
    explicit SceneObject(std::string name) : name(std::move(name)) {}
    virtual ~SceneObject() = default;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    int group = 0;
    float parallax = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  ///< radians
    Point anchor;
    std::shared_ptr<DisplayObject> view;

    /// Marks the object for removal at the end of the frame.
    void kill() { killed_ = true; }
    [[nodiscard]] bool killed() const { return killed_; }
    void revive() { killed_ = false; }

    /// Called every playing frame while the object is in a state.
    virtual void update(double seconds) { (void)seconds; }
    virtual void addedTo(State& state) { (void)state; }
    virtual void removedFrom(State& state) { (void)state; }
    /// Places the view for a camera whose left edge is at `cameraX`.
    virtual void placeView(float cameraX);

  private:
    bool killed_ = false;
};

}  // namespace pf
