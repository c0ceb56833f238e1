#pragma once

#include <string_view>
#include <vector>

namespace assetgen {

/// The coverage of one glyph layer, placed against the pen the way FreeType places its
/// bitmaps: the first column lies `left` pixels right of the pen, the first row `top`
/// pixels above the baseline. Coverage is in [0, 1], row-major.
struct GlyphMask {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<float> coverage;

    GlyphMask() = default;
    GlyphMask(int width, int height, int left, int top);

    [[nodiscard]] bool empty() const { return width == 0 || height == 0; }
    [[nodiscard]] float at(int x, int y) const { return coverage[y * width + x]; }
    [[nodiscard]] float& at(int x, int y) { return coverage[y * width + x]; }
    /// Coverage at pen-relative pixel (px, py), py counted downwards from the baseline;
    /// 0 outside the mask.
    [[nodiscard]] float sample(int px, int py) const;
};

/// The kernel an outline grows with.
enum class OutlineShape {
    Square,  ///< Chebyshev distance: the 8-neighbour border of pixel fonts
    Round,   ///< Euclidean distance: an even stroke around smooth outlines
};

/// A monochrome mask drawn as text: rows of '#' (ink) and '.', '|' between rows, as wide as
/// the first row; its first row `top` pixels above the baseline, its first column at the pen.
[[nodiscard]] GlyphMask maskFromRows(std::string_view rows, int top);

/// Every pixel repeated `factor` times in both directions, placement scaled with it.
[[nodiscard]] GlyphMask enlarged(const GlyphMask& mask, int factor);

/// The classic bitmap bold: the mask united with itself moved one pixel right and one
/// pixel up, so strokes gain a pixel without the glyph leaving its baseline.
[[nodiscard]] GlyphMask emboldened(const GlyphMask& mask);

/// The mask grown by `radius` pixels (a grey-scale dilation). With `hard`, the grown
/// ring is all or nothing, which keeps monochrome masks monochrome.
[[nodiscard]] GlyphMask dilated(const GlyphMask& mask, double radius, OutlineShape shape,
                                bool hard);

/// The mask with fully transparent outer rows and columns removed (empty if all are).
[[nodiscard]] GlyphMask trimmed(const GlyphMask& mask);

}  // namespace assetgen
