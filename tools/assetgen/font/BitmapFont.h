#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../Image.h"

namespace assetgen {

/// One glyph of a bitmap font, in pixels of its page (AngelCode BMFont "char" line).
struct BitmapGlyph {
    std::uint32_t id = 0;  ///< character code
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
};

struct BitmapKerning {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    int amount = 0;
};

/// A rendered bitmap font of one scale: one page plus its metrics, all in pixels.
struct BitmapFont {
    std::string name;
    int size = 0;        ///< em size in pixels at this scale
    int lineHeight = 0;  ///< distance between baselines
    int base = 0;        ///< from the top of a line to its baseline
    Image page;
    std::vector<BitmapGlyph> glyphs;  ///< sorted by id
    std::vector<BitmapKerning> kernings;
};

}  // namespace assetgen
