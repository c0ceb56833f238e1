#pragma once

#include "../../Canvas.h"

namespace assetgen::art::run {

/// The colours of the round stage-light glows.
enum class GlowKind { Red, Blue, White, Green };

/// A round stage-light glow filling the canvas: a bright core fading smoothly to fully
/// transparent at the canvas edge. `soft` gives the larger, gentler falloff. The game draws
/// these at a low alpha, so the pictures themselves are strong.
void paintStageGlow(Canvas& c, GlowKind kind, bool soft);

}  // namespace assetgen::art::run
