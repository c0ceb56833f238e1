#pragma once

#include <vector>

#include "Manifest.h"

namespace assetgen {

/// The font and each of its cuts, as fonts of their own: a cut is named NAME@SIZE, has
/// SIZE as its native size and outline and shadow widths in proportion (a pixel at least);
/// a reduced cut keeps the font's glyphs and is drawn smaller (FontDef::reducedCuts).
[[nodiscard]] std::vector<FontDef> fontCuts(const FontDef& def);

}  // namespace assetgen
