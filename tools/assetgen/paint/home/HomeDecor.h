#pragma once

#include "../../Canvas.h"

/// The home screen's still pieces that are not buttons.
namespace assetgen::art::home {

/// Which of the three bobbing cloud sheep.
enum class Sheep { Small, Middle, Big };

/// A fluffy cloud sheep filling the canvas: woolly puffs, a plum face, little legs. Three of
/// one flock: the small one grazes facing left, eyes shut over a tuft of grass; the middle
/// one lifts its head to the sky, facing right; the big one faces left in a pink ribbon.
void paintSheep(Canvas& c, Sheep which);

/// A decorative orb filling the canvas, as the currency looks, with a twinkle.
void paintHomeOrb(Canvas& c);

/// The daily-fight square (96 × 96): a sky window framed in pink, with a darker well where
/// the percentage and the bar sit.
void paintIconSquare(Canvas& c);

/// The daily bar (76 × 8): `fill` false gives the empty track, true the pink fill, which
/// the screen clips from the left.
void paintDailyBar(Canvas& c, bool fill);

/// The plate at the top-right corner (52 × 42) behind the close button; its right 10
/// points lie past the screen's edge.
void paintCloseBg(Canvas& c);

}  // namespace assetgen::art::home
