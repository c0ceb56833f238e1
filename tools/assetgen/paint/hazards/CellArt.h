#pragma once

#include "../../Canvas.h"
#include "CellLook.h"

/// Cancer cells: the run's four variants and the little rider on the rocket.
namespace assetgen::art::hazards {

/// A cell of body radius r (outline included, spikes reach past it by look.spikeLen)
/// centred on (cx, cy). `phase` in [0, 1) breathes and wobbles it; 0 and 1 look the same.
void drawCancerCell(Canvas& c, double cx, double cy, double r, const CellLook& look, double phase);

/// "cancer1" … "cancer4": variant 1..4, breathing over a seamless loop.
void paintCancerCell(Canvas& c, int variant, int frame, int frameCount);

}  // namespace assetgen::art::hazards
