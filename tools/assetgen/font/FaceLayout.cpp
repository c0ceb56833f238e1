#include "FaceLayout.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

FaceLayout::FaceLayout(const FontDef& def, const FontFiles& files)
    : _def(def),
      _pixel(def.face != FontFace::BoldSans),
      _rasterizer(_pixel ? files.pixel : files.bold) {
    if (_pixel) {
        // Whole pixels per dot, the nearest the em size allows.
        _dotPixels =
            std::max(1, static_cast<int>(std::lround(def.nativeSize / double(kPixelGridDots))));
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
    } else {
        const double perUnit = def.nativeSize / double(_rasterizer.unitsPerEm());
        _ascent = static_cast<int>(std::ceil(_rasterizer.ascender() * perUnit));
        _descent = static_cast<int>(std::ceil(_rasterizer.descender() * perUnit));
    }
}

int FaceLayout::advance(char32_t code) const {
    if (_pixel) {
        const int dots = static_cast<int>(std::lround(
            _rasterizer.advance(code) * double(kPixelGridDots) / _rasterizer.unitsPerEm()));
        // Emboldening widens every glyph by one dot.
        return (dots + (_def.face == FontFace::PixelTitle ? 1 : 0)) * _dotPixels;
    }
    return static_cast<int>(std::lround(_rasterizer.advance(code) * double(_def.nativeSize) /
                                        _rasterizer.unitsPerEm()));
}

int FaceLayout::kerning(char32_t left, char32_t right) const {
    if (!_rasterizer.hasKerning()) {
        return 0;
    }
    const double ppem = _pixel ? kPixelGridDots * _dotPixels : _def.nativeSize;
    return static_cast<int>(
        std::lround(_rasterizer.kerning(left, right) * ppem / _rasterizer.unitsPerEm()));
}

GlyphMask FaceLayout::fill(char32_t code, int factor, bool mono) {
    if (_pixel) {
        return enlarged(gridGlyph(code), _dotPixels * factor);
    }
    return _rasterizer.render(code, _def.nativeSize * factor, mono);
}

const GlyphMask& FaceLayout::gridGlyph(char32_t code) {
    auto found = _grid.find(code);
    if (found == _grid.end()) {
        GlyphMask dots = trimmed(_rasterizer.renderOnGrid(code, kPixelGridDots));
        if (_def.face == FontFace::PixelTitle) {
            dots = emboldened(dots);
        }
        found = _grid.emplace(code, std::move(dots)).first;
    }
    return found->second;
}

}  // namespace assetgen
