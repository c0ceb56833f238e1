#pragma once

#include <vector>

#include "PixelMask.h"

namespace assetgen::art::home {

/// The bands drawn around a pixel-art shape: outline rings from the inside out, then a
/// solid extrusion under the whole (holes filled), `drop` pixels deep, itself edged in
/// `shadowEdge`. Colours of alpha 0 are left out.
struct PixelBorder {
    std::vector<Color> rings{palette::plum};
    Color shadow = palette::pinkDeep;
    int drop = 2;
    Color shadowEdge = Color{0, 0, 0, 0};

    /// Paints the shadow and rings around `shape` (not the shape itself).
    void paint(Canvas& c, const PixelMask& shape) const;
};

}  // namespace assetgen::art::home
