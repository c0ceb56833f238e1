#pragma once

#include "../../Canvas.h"

namespace assetgen::art::home {

/// Pixel art (74 × 52): the hero duo, Maskovel waving from Trundi's back, resting on a
/// pink cloud. It sits in the daily-fight square above the percentage.
void paintMascotOnCloud(Canvas& c);

}  // namespace assetgen::art::home
