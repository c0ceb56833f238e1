/*
 * Turns characters of one font file into coverage masks and reads metrics in unscaled font units,
 * all through a single FreeType face. A rendering sets the pixel size, loads the glyph into the
 * face's slot, renders it there and copies the bitmap out. Rendering on a dot grid also shifts the
 * outline between loading and rendering, by an offset measured beforehand and kept for that grid
 * size. Failing FreeType calls and missing characters throw, except during the measurement, which
 * skips glyphs it cannot use.
 */
#include "FaceRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace assetgen {

namespace {

void check(FT_Error error, const std::string& what) {
    if (error != 0) {
        throw std::runtime_error(what + " (FreeType error " + std::to_string(error) + ")");
    }
}

// Copies the coverage out because the bitmap belongs to the face's glyph slot, which the next load
// overwrites. Rows are stepped by pitch, not width, since they may be padded.
GlyphMask maskFromBitmap(const FT_Bitmap& bitmap, int left, int top) {
    GlyphMask mask(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), left, top);
    const int rows = static_cast<int>(bitmap.rows);
    const int pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
    for (int y = 0; y < rows; ++y) {
        // A negative pitch stores the rows bottom-up.
        const unsigned char* row = bitmap.buffer + (bitmap.pitch < 0 ? rows - 1 - y : y) * pitch;
        for (int x = 0; x < mask.width; ++x) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // Eight pixels share a byte, the leftmost in the highest bit: x = 10 reads byte 1
                // shifted right by 5.
                mask.at(x, y) = ((row[x / 8] >> (7 - x % 8)) & 1) != 0 ? 1.0f : 0.0f;
            } else {
                mask.at(x, y) = static_cast<float>(row[x]) / 255.0f;
            }
        }
    }
    return mask;
}

/// The mean of coordinates taken modulo `cell`, from the sums of their unit vectors at
/// angle 2π·coordinate/cell; in (-cell/2, cell/2].
double circularMean(double sumCos, double sumSin, double cell) {
    // Averaging angles instead of numbers copes with the wrap: in a cell of 64, coordinates 62 and
    // 2 average to 0, not 32. If no point was counted, both sums are 0 and so is the result.
    return std::atan2(sumSin, sumCos) / (2.0 * std::numbers::pi) * cell;
}

}  // namespace

void FaceRasterizer::LibraryDone::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}

void FaceRasterizer::FaceDone::operator()(FT_FaceRec_* face) const {
    FT_Done_Face(face);
}

FaceRasterizer::FaceRasterizer(const std::string& path) : _path(path) {
    FT_Library library = nullptr;
    check(FT_Init_FreeType(&library), "cannot start FreeType");
    // Owned from here on, so a throw further down still releases the library.
    _library.reset(library);
    FT_Face face = nullptr;
    check(FT_New_Face(library, path.c_str(), 0, &face), "cannot open font " + path);
    _face.reset(face);
    if (!FT_IS_SCALABLE(face)) {
        throw std::runtime_error("font " + path + " has no outlines");
    }
}

// Members are destroyed in reverse order of declaration, so the face is closed before the library
// it came from.
FaceRasterizer::~FaceRasterizer() = default;

int FaceRasterizer::unitsPerEm() const {
    return _face->units_per_EM;
}

int FaceRasterizer::ascender() const {
    return _face->ascender;
}

int FaceRasterizer::descender() const {
    return -_face->descender;
}

unsigned FaceRasterizer::glyphIndex(char32_t code) const {
    const FT_UInt index = FT_Get_Char_Index(_face.get(), code);
    // FreeType reports an unmapped character as index 0, the font's placeholder glyph; throwing
    // keeps that from being drawn instead.
    if (index == 0) {
        throw std::runtime_error("font " + _path + " has no glyph for U+" +
                                 std::to_string(static_cast<unsigned>(code)));
    }
    return index;
}

int FaceRasterizer::advance(char32_t code) const {
    FT_Fixed units = 0;
    check(FT_Get_Advance(_face.get(), glyphIndex(code), FT_LOAD_NO_SCALE, &units),
          "cannot read an advance of " + _path);
    return static_cast<int>(units);
}

bool FaceRasterizer::hasKerning() const {
    return FT_HAS_KERNING(_face.get());
}

int FaceRasterizer::kerning(char32_t left, char32_t right) const {
    if (!hasKerning()) {
        return 0;
    }
    FT_Vector delta{0, 0};
    check(FT_Get_Kerning(_face.get(), glyphIndex(left), glyphIndex(right), FT_KERNING_UNSCALED,
                         &delta),
          "cannot read kerning of " + _path);
    return static_cast<int>(delta.x);
}

GlyphMask FaceRasterizer::render(char32_t code, int ppem, bool mono) const {
    FT_Face face = _face.get();
    // The size is state of the shared face, which renderOnGrid changes too, so each call sets it
    // anew.
    check(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)), "cannot size " + _path);
    check(FT_Load_Glyph(face, glyphIndex(code), mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_LIGHT),
          "cannot load a glyph of " + _path);
    check(FT_Render_Glyph(face->glyph, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL),
          "cannot render a glyph of " + _path);
    return maskFromBitmap(face->glyph->bitmap, face->glyph->bitmap_left, face->glyph->bitmap_top);
}

// Finds where dot edges fall within a cell by letting every outline point of printable ASCII vote
// with its position modulo the cell.
void FaceRasterizer::measureGrid(int dotsPerEm) {
    FT_Face face = _face.get();
    const double cell = static_cast<double>(face->units_per_EM) / dotsPerEm;
    const double toAngle = 2.0 * std::numbers::pi / cell;
    double cosX = 0.0;
    double sinX = 0.0;
    double cosY = 0.0;
    double sinY = 0.0;
    for (char32_t code = 0x21; code <= 0x7E; ++code) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
            continue;
        }
        const FT_Outline& outline = face->glyph->outline;
        for (int i = 0; i < outline.n_points; ++i) {
            cosX += std::cos(outline.points[i].x * toAngle);
            sinX += std::sin(outline.points[i].x * toAngle);
            cosY += std::cos(outline.points[i].y * toAngle);
            sinY += std::sin(outline.points[i].y * toAngle);
        }
    }
    // The dots' edges sit at offset + k·cell; moving the outline by -offset puts them on
    // pixel edges at one pixel per dot (64 units of 26.6 per pixel).
    const double unitsToPixels = 64.0 / cell;
    // With 1000 units per em and 16 dots, a cell is 62.5 units and a unit is 1.024 steps of 1/64
    // pixel; edges 10 units off the grid give a shift of -10.
    _gridShiftX = std::lround(-circularMean(cosX, sinX, cell) * unitsToPixels);
    _gridShiftY = std::lround(-circularMean(cosY, sinY, cell) * unitsToPixels);
    _gridDots = dotsPerEm;
}

GlyphMask FaceRasterizer::renderOnGrid(char32_t code, int dotsPerEm) {
    // Only the latest grid is remembered, so alternating between two sizes measures again each
    // time.
    if (_gridDots != dotsPerEm) {
        measureGrid(dotsPerEm);
    }
    FT_Face face = _face.get();
    check(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(dotsPerEm)), "cannot size " + _path);
    // Unhinted: the hinter would move the dots again.
    check(FT_Load_Glyph(face, glyphIndex(code), FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO),
          "cannot load a glyph of " + _path);
    // Must come after loading, which refills the slot with the unshifted outline, and before
    // rendering, which replaces the outline with a bitmap.
    FT_Outline_Translate(&face->glyph->outline, _gridShiftX, _gridShiftY);
    check(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO), "cannot render a glyph of " + _path);
    return maskFromBitmap(face->glyph->bitmap, face->glyph->bitmap_left, face->glyph->bitmap_top);
}

}  // namespace assetgen
