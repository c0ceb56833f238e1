#pragma once

#include "../../Canvas.h"

namespace assetgen::art {

/// The plate behind the fight's hit counter, 104 × 41 points: a fist in the left 42 points
/// and a dark window on the right where the game writes the count (box 59 × 39 at (42, 1)).
void paintHitCounterPlate(Canvas& canvas);

}  // namespace assetgen::art
