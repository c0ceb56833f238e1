#pragma once

#include "../../Canvas.h"

namespace assetgen::art::home {

/// The big pixel-art PLAY button (140 × 64): a pink pill with a play arrow and the word;
/// `down` is the pressed twin, 2 points lower, darker, its bottom edge gone.
void paintPlayButton(Canvas& c, bool down);

}  // namespace assetgen::art::home
