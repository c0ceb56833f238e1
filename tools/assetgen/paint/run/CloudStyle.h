#pragma once

#include "../../Color.h"
#include "../../Palette.h"

namespace assetgen::art::run {

/// How a cloud-like body is painted: a shade colour that stays visible as a crescent on the
/// lower right of every lobe, a lit body (vertical gradient between gradTop and gradBottom,
/// in picture y) and one outline around the whole union.
struct CloudStyle {
    Color lightTop;
    Color lightBottom;
    double gradTop = 0;
    double gradBottom = 1;
    Color shade;
    Color outline = palette::plum;
    double outlineWidth = 1.5;  ///< the visible width, outside the body
    double lightDx = -1.2;      ///< where the lit copy of each lobe sits relative to it
    double lightDy = -1.8;
    double lightShrink = 0.6;
    Color gloss = palette::white.withAlpha(0.7);
    /// Horizontal period of a tiling strip: every shape is also drawn shifted by ± period,
    /// so the picture repeats with that period. 0 for a picture that does not tile.
    double period = 0;
};

}  // namespace assetgen::art::run
