#pragma once

#include "../../Canvas.h"

/// The orb, the game's currency, and its collection burst.
namespace assetgen::art::hazards {

/// Glossy sky-blue orb of outer radius r (outline included) centred on (cx, cy). Small orbs
/// (r below 7) drop the finer reflections so they stay clean at 1x.
void drawOrb(Canvas& c, double cx, double cy, double r);

/// "blue tit bigger" and "Blue tit 1": one orb filling the canvas.
void paintOrb(Canvas& c);

/// "boob disappear": the orb swells, pops into a ring and sparkles that fade to nothing.
/// Plays once; the last frame is almost empty.
void paintOrbBurst(Canvas& c, int frame, int frameCount);

}  // namespace assetgen::art::hazards
