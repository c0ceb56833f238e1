#pragma once

#include "../../Canvas.h"

/// Toxic acid, the ground hazard of the sky and island runs and the floating slime of the
/// stage.
namespace assetgen::art::hazards {

/// "acid cloud": a bubbling pool in the bottom 21 points (the dangerous band) under a
/// translucent vapour plume that rises and thins out towards the top. Loops seamlessly.
void paintAcidCloud(Canvas& c, int frame, int frameCount);

/// "acid on stage": a glowing slime puddle filling the top-left 76 × 16 points, its glow
/// spilling into the 4-point margin below and right; bubbles swell and pop on a loop.
void paintStageAcid(Canvas& c, int frame, int frameCount);

}  // namespace assetgen::art::hazards
