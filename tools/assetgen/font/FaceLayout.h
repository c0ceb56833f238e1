#pragma once

#include <map>

#include "../FontFiles.h"
#include "../Manifest.h"
#include "FaceRasterizer.h"
#include "GlyphMask.h"

namespace assetgen {

/// The glyph shapes and 1x metrics of one font, whatever scale it is rendered at. Pixel
/// faces are rendered one pixel per dot of their grid and enlarged by whole numbers, so
/// their dots stay square; the bold sans is rendered at the size asked for. Tabular digits
/// take the widest digit's advance.
class FaceLayout {
  public:
    /// The pixel font is drawn on a grid of 16 dots per em (DotGothic16).
    static constexpr int kPixelGridDots = 16;

    /// Opens the face `def` names from `files`; throws std::runtime_error when it cannot.
    /// Keeps a reference to `def`, which must outlive the layout.
    FaceLayout(const FontDef& def, const FontFiles& files);

    /// Whether the face is one of the pixel faces.
    [[nodiscard]] bool pixel() const { return _pixel; }
    /// Pixels at 1x from the top of the face's tallest glyph to the baseline.
    [[nodiscard]] int ascent() const { return _ascent; }
    /// Pixels at 1x from the baseline to the bottom of the face's deepest glyph.
    [[nodiscard]] int descent() const { return _descent; }

    /// 1x pixels every advance keeps free right of its glyph (the small face's one dot), 0
    /// when the face promises none.
    [[nodiscard]] int gap() const { return _small ? _dotPixels : 0; }
    /// Advance of `code` in 1x pixels.
    [[nodiscard]] int advance(char32_t code) const;
    /// Kerning of the pair in 1x pixels, 0 when the face has no kerning table.
    [[nodiscard]] int kerning(char32_t left, char32_t right) const;

    /// The glyph's fill coverage at `factor` times the 1x size. The bold sans is
    /// anti-aliased unless `mono`; pixel faces are monochrome at every size.
    [[nodiscard]] GlyphMask fill(char32_t code, int factor, bool mono);

  private:
    /// The glyph of a pixel face, one pixel per dot.
    const GlyphMask& gridGlyph(char32_t code);
    /// Advance of `code` in 1x pixels as the face gives it.
    [[nodiscard]] int faceAdvance(char32_t code) const;

    const FontDef& _def;
    bool _pixel;
    bool _small;  ///< the small pixel face, drawn from SmallPixelFace rather than a file
    FaceRasterizer _rasterizer;
    int _dotPixels = 1;  ///< 1x pixels per dot of a pixel face
    int _ascent = 0;
    int _descent = 0;
    int _digitAdvance = 0;  ///< tabular digits: the widest digit's advance; 0 otherwise
    std::map<char32_t, GlyphMask> _grid;
};

}  // namespace assetgen
