#pragma once

#include "../../Canvas.h"

namespace assetgen::art::run {

/// The score bar plate of the run (240 × 30): the orb icon over its left end (x 0–40), a
/// recessed balance field from x 36, a chequered distance flag and the recessed distance
/// field from x 139. The game writes white outlined numbers from x 42 and x 143, so the
/// fields are dark enough for white to read and hold about 90 points of text each.
void paintScoreBar(Canvas& c);

}  // namespace assetgen::art::run
