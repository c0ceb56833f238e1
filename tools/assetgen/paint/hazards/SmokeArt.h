#pragma once

#include "../../Canvas.h"

namespace assetgen::art::hazards {

/// "smoke": the island volcano's plume. Puffs leave the crater at the bottom centre, swell,
/// drift and fade as they rise; each moves one puff's spacing per loop, so it is seamless.
void paintSmoke(Canvas& c, int frame, int frameCount);

}  // namespace assetgen::art::hazards
