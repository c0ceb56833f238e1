#pragma once

#include "../../Canvas.h"

namespace assetgen::art::home {

/// The bright pink sky behind the home screen (568 × 320) and the loading screen
/// (480 × 320): soft rays from behind the play button, little clouds and sparkles, and banks
/// of cloud along the bottom. Fully opaque. Only sky and clouds lie in the outer 44 points
/// of the home picture, which narrow screens crop.
void paintHomeSky(Canvas& c);

}  // namespace assetgen::art::home
