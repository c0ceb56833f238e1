#pragma once

#include "../../Canvas.h"

/// The concert stage of the run: the hall behind everything, the blue beams in front of
/// everything, and the stage floor.
namespace assetgen::art::run {

/// The hall: lighting truss along the top with coloured beams, a dotted light wall, the
/// stage deck the video screens stand on and the crowd in front of it. Tiles sideways.
void paintConcertHall(Canvas& c);

/// Translucent blue light beams falling from lamps at the top edge and fading downwards.
void paintBlueBeams(Canvas& c);

/// Frame `frame` of `frameCount` of the stage floor strip: the lit stage edge and its
/// front with a row of floor lights that chase to the right. Tiles sideways.
void paintStageFloor(Canvas& c, int frame, int frameCount);

}  // namespace assetgen::art::run
