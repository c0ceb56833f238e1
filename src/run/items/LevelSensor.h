#pragma once

#include <memory>
#include <string>

#include "engine/PhysicsObject.h"

namespace pf {

class DisplayObject;

/// A box of the level that only reports the hero's touch: a kinematic sensor in the
/// category "Level" meeting "Character" only, centred on its position, with a picture that
/// can be replaced (the pools hand out every object with a fresh one).
class LevelSensor : public PhysicsObject {
  public:
    LevelSensor(std::string name, float width, float height, int drawGroup);

    /// Replaces the picture, in the same layer when the object is shown; it takes no touches
    /// and the object's name.
    void setPicture(std::shared_ptr<DisplayObject> picture);
    [[nodiscard]] float width() const { return bodyDef().width; }
    [[nodiscard]] float height() const { return bodyDef().height; }
};

}  // namespace pf
