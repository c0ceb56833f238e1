#pragma once

#include "../../Canvas.h"

namespace assetgen::art {

/// The burst of Gorsk's pink ball, pixel art on 48 × 48 points centred on the picture: a white
/// flash, a pink fireball that swells and breaks into puffs, flying sparks, then fading smoke.
/// Plays once over `frameCount` frames.
void paintFenzoBurst(Canvas& canvas, int frame, int frameCount);

}  // namespace assetgen::art
