#pragma once

#include "../../Canvas.h"

namespace assetgen::art {

/// The fight's big cancer cell, pixel art on 90 × 60 points standing on its base centre
/// (45, 53): a lumpy purple blob that squashes and stretches, waves its stubby arms and
/// sticks out its tongue. `frame` of `frameCount` makes one seamless loop.
void paintCellBoss(Canvas& canvas, int frame, int frameCount);

}  // namespace assetgen::art
