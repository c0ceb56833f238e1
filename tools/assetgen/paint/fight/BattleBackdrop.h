#pragma once

#include "../../Canvas.h"

namespace assetgen::art {

/// The fight's arena, 712 × 320 points: pink sky, rolling hills and a pink meadow with a
/// lighter ring where the fighters meet the cell. The middle 427 points carry the scene;
/// the flags and bunting at the sides may be cut off on narrow screens.
void paintBattleBackdrop(Canvas& canvas);

}  // namespace assetgen::art
