#pragma once

#include <string>

#include "../../Canvas.h"

namespace assetgen::art {

/// Paints the store card `name` (skin, background, music and upgrade cards, 128 × 176
/// points). Throws std::invalid_argument for a name that is not a card.
void paintCardArt(Canvas& canvas, const std::string& name, int frame, int frameCount);

}  // namespace assetgen::art
