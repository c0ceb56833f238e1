/*
 * Grows the outline rings outward from the shape first, since the extrusion is cast from the
 * outermost one, then paints back to front: shadow edge, shadow, rings.
 */
#include "PixelBorder.h"

namespace assetgen::art::home {

void PixelBorder::paint(Canvas& c, const PixelMask& shape) const {
    std::vector<PixelMask> bands;
    PixelMask outer = shape;
    for ([[maybe_unused]] const Color& ring : rings) {
        PixelMask next = outer.grown();
        PixelMask band = next;
        band.subtract(outer);
        bands.push_back(band);
        outer = next;
    }
    if (shadow.a > 0.0 && drop > 0) {
        const PixelMask body = outer.solid();
        PixelMask shade(outer.width(), outer.height());
        // Stamping the body at each step, 1 and 2 pixels down for a drop of 2, keeps the extrusion
        // solid even under thin parts.
        for (int k = 1; k <= drop; ++k) {
            shade.add(body, 0, k);
        }
        if (shadowEdge.a > 0.0) {
            PixelMask all = shade;
            all.add(body);
            PixelMask edge = all.ring();
            edge.paint(c, shadowEdge);
        }
        shade.subtract(body);
        shade.paint(c, shadow);
    }
    for (std::size_t i = 0; i < bands.size(); ++i) {
        bands[i].paint(c, rings[i]);
    }
}

}  // namespace assetgen::art::home
