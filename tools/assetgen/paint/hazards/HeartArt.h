#pragma once

#include "../../Canvas.h"

/// The revive offer shown after a hit: the badge and the beating heart over it.
namespace assetgen::art::hazards {

/// Glossy red heart filling the box (x, y, w, h), outline included.
void drawRedHeart(Canvas& c, double x, double y, double w, double h);

/// "lifeHeart": the beating heart, filling its canvas.
void paintLifeHeart(Canvas& c);

/// "life": the round badge behind the heart, the tap target. It keeps its upper middle
/// clear for the heart (drawn over it at (-2, -13) from its centre) and carries the price,
/// an orb and "1000", at its bottom.
void paintLifeBadge(Canvas& c);

}  // namespace assetgen::art::hazards
