#pragma once

#include "../../Canvas.h"

namespace assetgen::art::hazards {

/// "tapToFly": the word "TAP" over a finger pointing down at the screen. Frame 0 hovers;
/// frame 1 presses, with a pink ripple spreading from the fingertip.
void paintTapPrompt(Canvas& c, int frame);

}  // namespace assetgen::art::hazards
