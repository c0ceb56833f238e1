#pragma once

#include <string>

#include "../../Canvas.h"

namespace assetgen::art {

/// Paints the picture or animation frame `name` (an exact manifest name; for animations the
/// prefix, with `frame` of `frameCount`). Throws std::invalid_argument for a name that is
/// not of this group.
void paintHeroArt(Canvas& canvas, const std::string& name, int frame, int frameCount);

}  // namespace assetgen::art

namespace assetgen::art {

/// Draws the hero of skin `skinId` ("character_normal" ..., or the bare id "normal" ...) with
/// the top-left of its 47 × 41 point box at (x, y), enlarged by `scale`, through the canvas'
/// transform, so it is sharp at any scale and position; the canvas state is left as it was.
/// Used by the hero pictures and by every picture that shows a hero (store cards, tiles).
/// Throws std::invalid_argument for an id no skin has.
void drawHero(Canvas& canvas, const std::string& skinId, double x, double y, double scale);

}  // namespace assetgen::art
