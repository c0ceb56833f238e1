#pragma once

#include "../../Canvas.h"

namespace assetgen::art {

/// Brelm, the hammer fighter, pixel art on 120 × 82 points with the centre of his feet at
/// (60, 77), facing right. `hitting` false: the breathing idle loop; true: the swing, wind-up
/// over the head, impact on frame 6 (the cell stands about 46 points in front), return.
void paintBrelm(Canvas& canvas, bool hitting, int frame, int frameCount);

}  // namespace assetgen::art
