#pragma once

#include "../Image.h"
#include "../Manifest.h"
#include "GlyphMask.h"

namespace assetgen {

/// One glyph's finished pixels, placed against the pen the way FreeType places bitmaps:
/// the first column `left` pixels right of the pen, the first row `top` above the baseline.
struct GlyphPicture {
    Image image;  ///< empty for a glyph without ink
    int left = 0;
    int top = 0;
};

/// Bakes the fill colour of `def` over its outline over its drop shadow, for a glyph
/// whose fill coverage is `fill`. The outline grows `outlineRadius` pixels with `shape`;
/// the shadow is the outlined glyph moved `shadowOffset` pixels right and down. With
/// `hard`, the outline ring is all or nothing. The picture is cropped to the ink.
[[nodiscard]] GlyphPicture bakeGlyph(const GlyphMask& fill, const FontDef& def,
                                     double outlineRadius, int shadowOffset, OutlineShape shape,
                                     bool hard);

}  // namespace assetgen
