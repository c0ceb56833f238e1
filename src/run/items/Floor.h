#pragma once

#include <memory>
#include <string>

#include "engine/PhysicsObject.h"

namespace pf {

class DisplayObject;

/// A segment of the floor or the ceiling (or the warm-up floor): a kinematic box of the
/// level without bounce or friction, centred on its position. It reports no contacts of
/// its own.
class Floor final : public PhysicsObject {
  public:
    Floor(std::string name, float x, float y, float width, float height,
          std::shared_ptr<DisplayObject> picture);

    [[nodiscard]] float width() const { return bodyDef().width; }
    [[nodiscard]] float height() const { return bodyDef().height; }

    /// No friction while the hero flies; friction 0.5 once it is killed, so that it rolls
    /// to a stop (ceilings keep the first).
    void setActiveState();
    void setKilledState();
};

}  // namespace pf
