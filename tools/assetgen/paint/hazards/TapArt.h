#pragma once

#include "../../Canvas.h"

namespace assetgen::art::hazards {

/// "tapToFly": a white-gloved finger pointing down at the screen. Frame 0 hovers; frame 1
/// presses, with a pink ripple spreading from the fingertip.
void paintTapPrompt(Canvas& c, int frame);

}  // namespace assetgen::art::hazards
