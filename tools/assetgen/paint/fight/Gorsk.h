#pragma once

#include "../../Canvas.h"

namespace assetgen::art {

/// Gorsk, the thrower, pixel art on 126 × 90 points with the centre of his feet at (63, 85),
/// facing left. `throwing` false: the breathing idle loop, a glowing pink ball in his hand;
/// true: wind-up, overhand throw and follow-through, the ball flying to the cell 67 points in
/// front and reaching the burst point (5, 65) on the last frame.
void paintGorsk(Canvas& canvas, bool throwing, int frame, int frameCount);

}  // namespace assetgen::art
