#pragma once

#include "../../Canvas.h"

namespace assetgen::art::home {

/// The home screen's pixel-art logo (130 × 64): a tall awareness ribbon beside "PINK" (pink)
/// over "FLIGHT" (white), plum-outlined with a deep-pink extrusion.
void paintHomeLogo(Canvas& c);

/// The loading screen's logo (180 × 45): the home screen's logo on smaller cells, drawn on
/// whole points so that it stays crisp at the three loading scales.
void paintLoadingLogo(Canvas& c);

/// The loading screen's "LOADING..." (100 × 16), centred.
void paintLoadingWords(Canvas& c);

}  // namespace assetgen::art::home
