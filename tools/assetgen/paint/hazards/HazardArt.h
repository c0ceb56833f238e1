#pragma once

#include <string>

#include "../../Canvas.h"

namespace assetgen::art {

/// Paints the picture or animation frame `name` (an exact manifest name; for animations the
/// prefix, with `frame` of `frameCount`). Throws std::invalid_argument for a name that is
/// not of this group.
void paintHazardArt(Canvas& canvas, const std::string& name, int frame, int frameCount);

}  // namespace assetgen::art
