#pragma once

#include <memory>
#include <string>

#include "GlyphMask.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace assetgen {

/// One font file opened with FreeType. Renders coverage masks of single characters and
/// answers metrics in font units. Not copyable; owns its FreeType library instance.
class FaceRasterizer {
  public:
    /// Throws std::runtime_error when `path` cannot be opened as a font.
    explicit FaceRasterizer(const std::string& path);
    ~FaceRasterizer();
    FaceRasterizer(const FaceRasterizer&) = delete;
    FaceRasterizer& operator=(const FaceRasterizer&) = delete;

    [[nodiscard]] int unitsPerEm() const;
    /// Font units above the baseline of the face's tallest design (hhea).
    [[nodiscard]] int ascender() const;
    /// Font units below the baseline, as a positive number (hhea).
    [[nodiscard]] int descender() const;
    /// Horizontal advance in font units. Throws when the face has no glyph for `code`.
    [[nodiscard]] int advance(char32_t code) const;
    /// Whether the face carries a kerning table FreeType reads ('kern').
    [[nodiscard]] bool hasKerning() const;
    /// Kerning of the pair in font units, 0 when none.
    [[nodiscard]] int kerning(char32_t left, char32_t right) const;

    /// The glyph at `ppem` pixels per em, light-hinted; monochrome or anti-aliased.
    [[nodiscard]] GlyphMask render(char32_t code, int ppem, bool mono) const;

    /// For fonts drawn on a dot grid: the glyph with exactly one pixel per dot, rendered
    /// monochrome at `dotsPerEm` pixels per em after moving the outline by less than half
    /// a dot so that the dots fall on whole pixels. The shift is measured once per grid
    /// from the outlines of printable ASCII and is the same for every glyph.
    [[nodiscard]] GlyphMask renderOnGrid(char32_t code, int dotsPerEm);

  private:
    [[nodiscard]] unsigned glyphIndex(char32_t code) const;
    void measureGrid(int dotsPerEm);

    struct LibraryDone {
        void operator()(FT_LibraryRec_* library) const;
    };
    struct FaceDone {
        void operator()(FT_FaceRec_* face) const;
    };
    std::unique_ptr<FT_LibraryRec_, LibraryDone> _library;
    std::unique_ptr<FT_FaceRec_, FaceDone> _face;
    std::string _path;
    int _gridDots = 0;     ///< grid the shift below was measured for; 0 = none yet
    long _gridShiftX = 0;  ///< 26.6 pixels at _gridDots ppem
    long _gridShiftY = 0;
};

}  // namespace assetgen
