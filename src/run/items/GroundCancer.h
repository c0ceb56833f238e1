#pragma once

#include "run/items/LevelSensor.h"

namespace pf {

/// Acid on the ground; its size, look and layer belong to the scenery theme.
class GroundCancer final : public LevelSensor {
  public:
    GroundCancer(float width, float height, int drawGroup)
        : LevelSensor("groundCancer", width, height, drawGroup) {
        skipUpdates(this);
    }

    /// Hovering acid floats over the floor on layer 3. Standing acid lies in the floor
    /// strip's front bank, so it is drawn in front of the floor (layer 8): behind it, only
    /// a lip of its pool would show over the cloud while the harmless vapour stood out.
    static constexpr int HOVERING_GROUP = 3;
    static constexpr int STANDING_GROUP = 9;
};

}  // namespace pf
