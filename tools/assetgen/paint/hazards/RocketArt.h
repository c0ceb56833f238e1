#pragma once

#include "../../Canvas.h"

/// The rocket salvo: its warning line, the rocket with its rider, and the explosion.
namespace assetgen::art::hazards {

/// "rocketLine": a 300-point strip of red warning dashes over a soft glow that fades out
/// towards its top and bottom, with chevrons pointing the way the rocket comes (left). The
/// dash pattern divides the width, so copies laid edge to edge join without a seam.
void paintRocketLine(Canvas& c);

/// "rocket_cell_anim": a steel rocket flying left (red nose at the left edge, where the
/// 31 × 18 body starts) with a cancer cell riding it and a flickering flame on the right.
void paintRocket(Canvas& c, int frame, int frameCount);

/// "rocket explode": a fireball that flashes, grows, throws debris and sparks, then turns
/// to smoke and fades out. Centred on the rocket's body, plays once.
void paintRocketExplosion(Canvas& c, int frame, int frameCount);

}  // namespace assetgen::art::hazards
