/*
 * Turns text into mask pixels from a small table of glyphs, one filled rectangle for each '#'
 * cell. The measuring and the stamping walk the text with the same advance, cells times cell width
 * plus the gap, so callers can centre a line by its width; a change to one advance must be made in
 * the other.
 */
#include "PixelLetters.h"

#include <array>
#include <stdexcept>

namespace assetgen::art::home::letters {
namespace {

struct Glyph {
    char ch;
    std::array<const char*, 7> rows;
};

// Drawn for chunky logos: square bowls, one-cell strokes, a serifed I.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".####", "#....", "#....", "#..##", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'.', {".", ".", ".", ".", ".", ".", "#"}},
    {' ', {"...", "...", "...", "...", "...", "...", "..."}},
};

const Glyph& glyph(char ch) {
    for (const Glyph& g : kGlyphs) {
        if (g.ch == ch) {
            return g;
        }
    }
    throw std::invalid_argument(std::string("no pixel glyph for '") + ch + "'");
}

// The top row's length stands for the whole glyph, so a glyph's rows must be equally long; widths
// differ between glyphs, 5 for 'P', 3 for 'I', 1 for '.'.
int glyphCells(const Glyph& g) {
    return static_cast<int>(std::char_traits<char>::length(g.rows[0]));
}

}  // namespace

int width(const std::string& text, const Setting& s) {
    // Bold adds its pixels once, for the last letter's overhang; between letters it eats into the
    // gap. "PINK" with cells 4 wide, gap 3 and bold 1 gives 18 * 4 + 3 * 3 + 1 = 82.
    int pixels = text.empty() ? 0 : s.bold;
    for (std::size_t i = 0; i < text.size(); ++i) {
        pixels += glyphCells(glyph(text[i])) * s.cellW + (i + 1 < text.size() ? s.gap : 0);
    }
    return pixels;
}

void stamp(PixelMask& mask, int x, int y, const std::string& text, const Setting& s) {
    int left = x;
    for (char ch : text) {
        const Glyph& g = glyph(ch);
        const int cells = glyphCells(g);
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < cells; ++col) {
                if (g.rows[static_cast<std::size_t>(row)][col] == '#') {
                    // Bold cells overlap their right and lower neighbours, which is harmless
                    // because setting a pixel twice changes nothing.
                    mask.fillRect(left + col * s.cellW, y + row * s.cellH, s.cellW + s.bold,
                                  s.cellH + s.bold);
                }
            }
        }
        left += cells * s.cellW + s.gap;
    }
}

}  // namespace assetgen::art::home::letters
