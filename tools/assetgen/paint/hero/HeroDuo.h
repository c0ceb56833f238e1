#pragma once

#include "../../Canvas.h"
#include "HeroLook.h"

namespace assetgen::art::hero {

/// Paints the duo in `look` into the 47 × 41 point box at the user-space origin.
void drawDuo(Canvas& c, const HeroLook& look);

}  // namespace assetgen::art::hero
