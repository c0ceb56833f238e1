#pragma once

#include "../../Canvas.h"

namespace assetgen::art {

/// The top of the cloud bank the fight stands on (240 × 44 points): rounded lobes along the
/// top over a body that runs out at the bottom edge in the colour the body picture starts
/// with. It tiles with the strips' period (width − 1).
void paintFightGroundCrest(Canvas& canvas);

/// The bank's body below the crest (4 × 56 points): one colour a row, so it can be stretched
/// across any screen.
void paintFightGroundBody(Canvas& canvas);

}  // namespace assetgen::art
