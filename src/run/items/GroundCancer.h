#pragma once

#include "run/items/LevelSensor.h"

namespace pf {

/// Acid lying on the ground, on layer 3; its size and look belong to the scenery theme.
class GroundCancer final : public LevelSensor {
  public:
    GroundCancer(float width, float height) : LevelSensor("groundCancer", width, height, 3) {
        skipUpdates(this);
    }
};

}  // namespace pf
