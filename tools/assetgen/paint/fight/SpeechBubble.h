#pragma once

#include <string>

#include "../../Canvas.h"

namespace assetgen::art {

/// A fighter's shout, 140 × 34 points: white rounded bubble with its tail at the bottom
/// left (`tailLeft`, for the left fighter) or bottom right, and the words baked in.
void paintSpeechBubble(Canvas& canvas, const std::string& words, bool tailLeft);

}  // namespace assetgen::art
