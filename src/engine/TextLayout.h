#pragma once

#include <string>
#include <vector>

#include "Font.h"
#include "Rect.h"

namespace pf {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

/// A glyph placed in a text box, in points relative to the box's top-left corner.
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    Rect box;
};

/// Bitmap text laid out in a box: lines broken at '\n' and, when `wrap` is on, between
/// words so that no line is wider than the box (a word wider than the box on its own is
/// broken between characters). Lines are aligned horizontally in the box and the block of
/// lines vertically. Characters the font lacks are left out. The glyphs come from the
/// font's cut for the size (Font::cutFor).
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    const Font* font = nullptr;  ///< the cut the glyphs are on; null when nothing was laid out
    float contentWidth = 0.0f;   ///< the widest line, points
    float contentHeight = 0.0f;  ///< lines × line height, points
    int lineCount = 0;
    std::u32string missing;  ///< characters the font does not hold, once each

    /// `size` is the em size in points the text is shown at.
    static TextLayout build(const Font& font, const std::string& utf8, float size, float boxWidth,
                            float boxHeight, HAlign h, VAlign v, bool wrap);
    /// As build(), into this layout: its lists keep their room, so a text laid out again
    /// (a counter that changes) takes no new memory.
    void rebuild(const Font& font, const std::string& utf8, float size, float boxWidth,
                 float boxHeight, HAlign h, VAlign v, bool wrap);
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& utf8);
/// The same into `out`, which keeps its room.
void decodeUtf8Into(const std::string& utf8, std::u32string& out);

}  // namespace pf
