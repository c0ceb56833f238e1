#include "FaceLayout.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

FaceLayout::FaceLayout(const FontDef& def, const FontFiles& files)
    : def_(def),
      pixel_(def.face != FontFace::BoldSans),
      rasterizer_(pixel_ ? files.pixel : files.bold) {
    if (pixel_) {
        // Whole pixels per dot, the nearest the em size allows.
        dotPixels_ =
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
        ascent_ = above * dotPixels_;
        descent_ = below * dotPixels_;
    } else {
        const double perUnit = def.nativeSize / double(rasterizer_.unitsPerEm());
        ascent_ = static_cast<int>(std::ceil(rasterizer_.ascender() * perUnit));
        descent_ = static_cast<int>(std::ceil(rasterizer_.descender() * perUnit));
    }
}

int FaceLayout::advance(char32_t code) const {
    if (pixel_) {
        const int dots = static_cast<int>(std::lround(
            rasterizer_.advance(code) * double(kPixelGridDots) / rasterizer_.unitsPerEm()));
        // Emboldening widens every glyph by one dot.
        return (dots + (def_.face == FontFace::PixelTitle ? 1 : 0)) * dotPixels_;
    }
    return static_cast<int>(std::lround(rasterizer_.advance(code) * double(def_.nativeSize) /
                                        rasterizer_.unitsPerEm()));
}

int FaceLayout::kerning(char32_t left, char32_t right) const {
    if (!rasterizer_.hasKerning()) {
        return 0;
    }
    const double ppem = pixel_ ? kPixelGridDots * dotPixels_ : def_.nativeSize;
    return static_cast<int>(
        std::lround(rasterizer_.kerning(left, right) * ppem / rasterizer_.unitsPerEm()));
}

GlyphMask FaceLayout::fill(char32_t code, int factor, bool mono) {
    if (pixel_) {
        return enlarged(gridGlyph(code), dotPixels_ * factor);
    }
    return rasterizer_.render(code, def_.nativeSize * factor, mono);
}

const GlyphMask& FaceLayout::gridGlyph(char32_t code) {
    auto found = grid_.find(code);
    if (found == grid_.end()) {
        GlyphMask dots = trimmed(rasterizer_.renderOnGrid(code, kPixelGridDots));
        if (def_.face == FontFace::PixelTitle) {
            dots = emboldened(dots);
        }
        found = grid_.emplace(code, std::move(dots)).first;
    }
    return found->second;
}

}  // namespace assetgen
