#pragma once

#include "run/items/LevelSensor.h"

namespace pf {

/// A rocket, 31 × 18 on layer 7: it waits where its salvo put it until it is launched by
/// the velocity the run gives it.
class RocketCancer final : public LevelSensor {
  public:
    static constexpr float WIDTH = 31.0f;
    static constexpr float HEIGHT = 18.0f;
    RocketCancer() : LevelSensor("rocket", WIDTH, HEIGHT, 7) { skipUpdates(this); }
};

}  // namespace pf
