#pragma once

#include "../../Canvas.h"

namespace assetgen::art::run {

/// What a stage video screen plays.
enum class ScreenShow {
    Equaliser,  ///< bouncing pink equaliser bars
    Heartbeat,  ///< a beating heart with ripples, rising hearts and a pulse line
    Ribbon,     ///< the pink ribbon over turning rays, twinkles and marquee bulbs
};

/// Frame `frame` of `frameCount` of a stage video screen filling the canvas: a bezelled
/// screen on two legs whose feet stand on the bottom edge. The show loops over the frames.
void paintVideoScreen(Canvas& c, ScreenShow show, int frame, int frameCount);

}  // namespace assetgen::art::run
