#pragma once

#include "run/items/LevelSensor.h"

namespace pf {

/// A floating cancer cell, 20 × 20, on layer 4; its animation is chosen by its formation.
class Cancer final : public LevelSensor {
  public:
    static constexpr float SIZE = 20.0f;
    Cancer() : LevelSensor("cancer", SIZE, SIZE, 4) { skipUpdates(this); }
};

}  // namespace pf
