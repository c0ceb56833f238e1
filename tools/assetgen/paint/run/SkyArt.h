#pragma once

#include "../../Canvas.h"

/// The pink sky of the run: its backdrop, the cloud ceilings and floor, drifting clouds.
namespace assetgen::art::run {

/// The run's sky: a vertical gradient (pink at the top, pale with a hint of blue low down)
/// with three stratus layers and a bright horizon haze, laid in flat bands that step into
/// each other in dithered rows.
/// Every row is one opaque colour, so it survives being stretched sideways to any screen
/// width and the renderer fills it row by row.
void paintSkyBackdrop(Canvas& c);

/// Near ceiling: a pink cloud fringe hanging from the top edge, drawn in front of the hero.
void paintPinkCeilingNear(Canvas& c);

/// Far ceiling: a paler, softer fringe behind the hero that hangs a little lower.
void paintPinkCeilingFar(Canvas& c);

/// Floor: a pink and white cloud bank resting on the bottom edge.
void paintPinkFloor(Canvas& c);

/// A lone cumulus drifting by: pink over the pink sky, white over the island.
void paintDriftCloud(Canvas& c, bool pink);

}  // namespace assetgen::art::run
