#pragma once

#include "GlyphMask.h"

namespace assetgen {

/// A pixel face drawn for small sizes: capitals and digits 3 × 5 dots (M, W, m, w and % are
/// 5 wide), lower case 4 dots high, descenders 2 dots. Every printable ASCII character.
class SmallPixelFace {
  public:
    /// Dots above the baseline of the tallest glyph and below it of the deepest.
    static constexpr int kAscent = 5;
    static constexpr int kDescent = 2;

    /// The glyph, one pixel per dot, placed against the pen (empty for the space and for
    /// characters outside printable ASCII).
    [[nodiscard]] static GlyphMask glyph(char32_t code);
    /// Advance in dots: the glyph's width and one dot of spacing.
    [[nodiscard]] static int advance(char32_t code);
};

}  // namespace assetgen
