#pragma once

#include "../../Canvas.h"

/// The island of the run: palm canopies for ceilings, the shore for a floor, and the
/// mountain and volcano of its background.
namespace assetgen::art::run {

/// Near ceiling: palm fronds hanging from the top edge, drawn in front of the hero.
void paintCanopyNear(Canvas& c);

/// Far ceiling: paler, longer fronds behind the hero.
void paintCanopyFar(Canvas& c);

/// Floor: sea with a surf line over sand, resting on the bottom edge.
void paintShore(Canvas& c);

/// A green island mountain with a rocky top, its base on the bottom edge.
void paintMountain(Canvas& c);

/// A volcano with glowing lava, its base on the bottom edge and its crater 7 points left of
/// the centre, where the game attaches the smoke plume.
void paintVolcano(Canvas& c);

}  // namespace assetgen::art::run
