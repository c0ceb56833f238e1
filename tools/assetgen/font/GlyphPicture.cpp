/*
 * Turns a fill mask into a coloured picture by deriving the outline from the fill and the shadow
 * from whichever of the two is outermost, then compositing them per pixel. All layers are sampled
 * in pen coordinates, so masks of different size and placement line up without being resized. A
 * glyph without ink yields an empty picture.
 */
#include "GlyphPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

std::uint32_t premultipliedPixel(double r, double g, double b, double a) {
    const auto channel = [](double v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    };
    return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

}  // namespace

GlyphPicture bakeGlyph(const GlyphMask& fillMask, const FontDef& def, double outlineRadius,
                       int shadowOffset, OutlineShape shape, bool hard) {
    const GlyphMask fill = trimmed(fillMask);
    if (fill.empty()) {
        return GlyphPicture{};
    }
    const bool hasOutline = def.outline.a > 0.0 && outlineRadius > 0.0;
    const bool hasShadow = def.shadow.a > 0.0 && shadowOffset > 0;
    // Trimmed again because the outer kernel ring can weigh nothing: a round radius of 1.5 reaches
    // 2 pixels, yet its weight at distance 2 is 0.
    const GlyphMask outline =
        hasOutline ? trimmed(dilated(fill, outlineRadius, shape, hard)) : GlyphMask{};
    // The shadow is cast by everything drawn above it.
    const GlyphMask& silhouette = hasOutline ? outline : fill;
    const int offset = hasShadow ? shadowOffset : 0;

    // Bounds in pen coordinates, y down from the baseline.
    const int x0 = silhouette.left;
    const int y0 = -silhouette.top;
    // The shadow moves only right and down, so it widens the picture on those sides and leaves the
    // origin at the silhouette's corner.
    const int width = silhouette.width + offset;
    const int height = silhouette.height + offset;

    GlyphPicture picture{Image(width, height), x0, -y0};
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = picture.image.row(y);
        const int py = y0 + y;
        for (int x = 0; x < width; ++x) {
            const int px = x0 + x;
            // Premultiplied "over", bottom layer first.
            double r = 0.0;
            double g = 0.0;
            double b = 0.0;
            double a = 0.0;
            const auto over = [&](const Color& c, double alpha) {
                r = c.r * alpha + r * (1.0 - alpha);
                g = c.g * alpha + g * (1.0 - alpha);
                b = c.b * alpha + b * (1.0 - alpha);
                a = alpha + a * (1.0 - alpha);
            };
            if (hasShadow) {
                // Reading `offset` pixels up and to the left is what shifts the shadow down and to
                // the right.
                over(def.shadow, def.shadow.a * silhouette.sample(px - offset, py - offset));
            }
            if (hasOutline) {
                over(def.outline, def.outline.a * outline.sample(px, py));
            }
            // The fill goes last, so partly covered edge pixels let the outline show through:
            // alpha 0.5 over an opaque outline still totals 0.5 + 1 * 0.5 = 1.
            over(def.fill, def.fill.a * fill.sample(px, py));
            row[x] = premultipliedPixel(r, g, b, a);
        }
    }
    picture.image.markDirty();
    return picture;
}

}  // namespace assetgen
