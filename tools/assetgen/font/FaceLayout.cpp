#include "FaceLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "SmallPixelFace.h"

namespace assetgen {

namespace {

/// Dots per em of the small face: its capitals, descenders and a dot of line spacing.
constexpr int kSmallGridDots = SmallPixelFace::kAscent + SmallPixelFace::kDescent;

/// DotGothic16's own "%" runs its rings into its slash on the 16-dot grid and reads as
/// "X"; this one, as high as the capitals, keeps them apart.
constexpr std::string_view kGridPercent =
    ".##...#|#..#..#|#..#.#.|#..#.#.|.##.#..|....#..|...#...|..#....|..#.##.|.#.#..#|.#.#..#|"
    "#..#..#|#...##.";

bool isDigit(char32_t code) {
    return code >= U'0' && code <= U'9';
}

}  // namespace

FaceLayout::FaceLayout(const FontDef& def, const FontFiles& files)
    : _def(def),
      _pixel(def.face != FontFace::BoldSans),
      _small(def.face == FontFace::PixelSmall),
      _rasterizer(_pixel ? files.pixel : files.bold) {
    if (_pixel) {
        // Whole pixels per dot, the nearest the em size allows, unless the font fixes it.
        const int grid = _small ? kSmallGridDots : kPixelGridDots;
        _dotPixels =
            def.dotPixels > 0
                ? def.dotPixels
                : std::max(1, static_cast<int>(std::lround(def.nativeSize / double(grid))));
        if (_small) {
            _ascent = SmallPixelFace::kAscent * _dotPixels;
            _descent = SmallPixelFace::kDescent * _dotPixels;
        } else {
            // The line box is the same for every font of the face, whatever it holds.
            int above = 0;
            int below = 0;
            for (char32_t code = 0x21; code <= 0x7E; ++code) {
                const GlyphMask& dots = gridGlyph(code);
                if (!dots.empty()) {
                    above = std::max(above, dots.top);
                    below = std::max(below, dots.height - dots.top);
                }
            }
            _ascent = above * _dotPixels;
            _descent = below * _dotPixels;
        }
    } else {
        const double perUnit = def.nativeSize / double(_rasterizer.unitsPerEm());
        _ascent = static_cast<int>(std::ceil(_rasterizer.ascender() * perUnit));
        _descent = static_cast<int>(std::ceil(_rasterizer.descender() * perUnit));
    }
    if (def.tabularDigits) {
        for (char32_t code = U'0'; code <= U'9'; ++code) {
            _digitAdvance = std::max(_digitAdvance, faceAdvance(code));
        }
    }
}

int FaceLayout::faceAdvance(char32_t code) const {
    if (_small) {
        return SmallPixelFace::advance(code) * _dotPixels;
    }
    if (_pixel) {
        const int dots = static_cast<int>(std::lround(
            _rasterizer.advance(code) * double(kPixelGridDots) / _rasterizer.unitsPerEm()));
        return dots * _dotPixels;
    }
    return static_cast<int>(std::lround(_rasterizer.advance(code) * double(_def.nativeSize) /
                                        _rasterizer.unitsPerEm()));
}

int FaceLayout::advance(char32_t code) const {
    return _digitAdvance > 0 && isDigit(code) ? _digitAdvance : faceAdvance(code);
}

int FaceLayout::kerning(char32_t left, char32_t right) const {
    // Tabular digits keep their advance whatever stands next to them.
    if (_small || !_rasterizer.hasKerning() ||
        (_digitAdvance > 0 && (isDigit(left) || isDigit(right)))) {
        return 0;
    }
    const double ppem = _pixel ? kPixelGridDots * _dotPixels : _def.nativeSize;
    return static_cast<int>(
        std::lround(_rasterizer.kerning(left, right) * ppem / _rasterizer.unitsPerEm()));
}

GlyphMask FaceLayout::fill(char32_t code, int factor, bool mono) {
    GlyphMask mask = _pixel ? enlarged(gridGlyph(code), _dotPixels * factor)
                            : _rasterizer.render(code, _def.nativeSize * factor, mono);
    if (_digitAdvance > 0 && isDigit(code)) {
        // Centred in the widened advance.
        mask.left += (_digitAdvance - faceAdvance(code)) * factor / 2;
    }
    return mask;
}

const GlyphMask& FaceLayout::gridGlyph(char32_t code) {
    auto found = _grid.find(code);
    if (found == _grid.end()) {
        GlyphMask dots;
        if (_small) {
            dots = SmallPixelFace::glyph(code);
        } else if (code == U'%') {
            const GlyphMask& x = gridGlyph(U'X');
            dots = maskFromRows(kGridPercent, x.top);
            dots.left = x.left;
        } else {
            dots = trimmed(_rasterizer.renderOnGrid(code, kPixelGridDots));
        }
        found = _grid.emplace(code, std::move(dots)).first;
    }
    return found->second;
}

}  // namespace assetgen
