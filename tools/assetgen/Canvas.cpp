/*
 * Draws shapes, gradients, pixel art and baked text through a borrowed cairo context. Shape
 * methods append to the context's current path; the fills and stroke() paint that path and clear
 * it unless told to preserve it. rect(), and with it pixel() and sprite(), and text() begin a path
 * of their own and drop one still pending. Text takes its faces from one cache shared by all
 * canvases, so setBakedFonts() has to supply the file paths before the first text call.
 */
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace assetgen {
namespace {

/// Font faces for baked text, opened once for the generator's life.
struct BakedFaceCache {
    FontFiles files;
    FT_Library library = nullptr;
    std::map<TextFace, cairo_font_face_t*> faces;

    // Opens a face on first use and returns the stored one afterwards. A failure throws before
    // anything is stored, so a later call tries again.
    cairo_font_face_t* face(TextFace which) {
        if (auto it = faces.find(which); it != faces.end()) {
            return it->second;
        }
        // The library is started with the first face and shared by the later ones.
        if (!library && FT_Init_FreeType(&library) != 0) {
            throw std::runtime_error("FreeType could not be initialised");
        }
        const std::string& path = which == TextFace::Pixel ? files.pixel : files.bold;
        FT_Face ftFace = nullptr;
        if (path.empty() || FT_New_Face(library, path.c_str(), 0, &ftFace) != 0) {
            throw std::runtime_error("cannot open font file '" + path + "'");
        }
        // The FT_Face lives as long as the generator; cairo only borrows it.
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
        faces[which] = cairoFace;
        return cairoFace;
    }
};

BakedFaceCache& cache() {
    static BakedFaceCache instance;
    return instance;
}

void setSource(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void addStops(cairo_pattern_t* pattern, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops) {
        cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.color.r, s.color.g, s.color.b,
                                          s.color.a);
    }
}

}  // namespace

void setBakedFonts(const FontFiles& fonts) {
    // Affects faces not opened yet; one already in the cache keeps the file it came from.
    cache().files = fonts;
}

Canvas::Canvas(cairo_t* cr, int widthPt, int heightPt, int pixelsPerPoint, bool pixelArt)
    : _cr(cr),
      _width(widthPt),
      _height(heightPt),
      _pixelsPerPoint(pixelsPerPoint),
      _pixelArt(pixelArt) {
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
    // Covers shapes; glyphs get their own antialias setting in setFont().
    if (_pixelArt) {
        cairo_set_antialias(_cr, CAIRO_ANTIALIAS_NONE);
    }
}

void Canvas::roundedRect(double x, double y, double w, double h, double radius) {
    // The radius is limited to half the shorter side so that opposite corners cannot overlap: a 40
    // × 10 box asked for radius 8 gets 5 and becomes a pill.
    const double r = std::min({radius, w / 2.0, h / 2.0});
    constexpr double kPi = std::numbers::pi;
    // Without a new sub-path, cairo_arc would draw a line from the current point to the first
    // corner. Between the corners that same behaviour supplies the straight sides.
    cairo_new_sub_path(_cr);
    cairo_arc(_cr, x + w - r, y + r, r, -kPi / 2.0, 0.0);
    cairo_arc(_cr, x + w - r, y + h - r, r, 0.0, kPi / 2.0);
    cairo_arc(_cr, x + r, y + h - r, r, kPi / 2.0, kPi);
    cairo_arc(_cr, x + r, y + r, r, kPi, 3.0 * kPi / 2.0);
    cairo_close_path(_cr);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry) {
    // Scaling by zero would give a matrix cairo cannot invert and put the whole context into an
    // error state.
    if (rx <= 0.0 || ry <= 0.0) {
        return;
    }
    cairo_new_sub_path(_cr);
    // A unit circle is stretched into the ellipse. The path outlives the restore because it is not
    // part of the saved state, and restoring before any stroke keeps the line width even all
    // round.
    cairo_save(_cr);
    cairo_translate(_cr, cx, cy);
    cairo_scale(_cr, rx, ry);
    cairo_arc(_cr, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_restore(_cr);
    cairo_close_path(_cr);
}

void Canvas::fill(Color color, bool preserve) {
    setSource(_cr, color);
    preserve ? cairo_fill_preserve(_cr) : cairo_fill(_cr);
}

void Canvas::fillLinear(double x0, double y0, double x1, double y1,
                        std::initializer_list<Stop> stops, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, stops);
    cairo_set_source(_cr, p);
    preserve ? cairo_fill_preserve(_cr) : cairo_fill(_cr);
    // The context holds its own reference to the pattern, so this releases just the local one.
    cairo_pattern_destroy(p);
}

void Canvas::fillRadial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                        std::initializer_list<Stop> stops, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
    addStops(p, stops);
    cairo_set_source(_cr, p);
    preserve ? cairo_fill_preserve(_cr) : cairo_fill(_cr);
    cairo_pattern_destroy(p);
}

void Canvas::stroke(Color color, double width, bool preserve) {
    setSource(_cr, color);
    cairo_set_line_width(_cr, width);
    preserve ? cairo_stroke_preserve(_cr) : cairo_stroke(_cr);
}

// Face, size and options stay set on the context until a caller restores an earlier state.
void Canvas::setFont(const TextStyle& style) {
    cairo_set_font_face(_cr, cache().face(style.face));
    cairo_set_font_size(_cr, style.size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options,
                                     _pixelArt ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
    // With hinting off, glyph shapes and advances do not snap to the pixel grid, so a text keeps
    // the same width in points at each pixel density.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(_cr, options);
    cairo_font_options_destroy(options);
}

double Canvas::textWidth(const std::string& utf8, const TextStyle& style) {
    setFont(style);
    cairo_text_extents_t ext;
    cairo_text_extents(_cr, utf8.c_str(), &ext);
    // The advance, not the ink width, so it includes trailing spaces and matches what text()
    // aligns by.
    return ext.x_advance;
}

void Canvas::text(const std::string& utf8, double x, double baseline, const TextStyle& style) {
    cairo_save(_cr);
    setFont(style);
    cairo_text_extents_t ext;
    cairo_text_extents(_cr, utf8.c_str(), &ext);
    // With an advance of 30 and x = 100, the text starts at 100 for left, 85 for centre and 70 for
    // right.
    double left = x;
    if (style.align == Align::Center) {
        left = x - ext.x_advance / 2.0;
    } else if (style.align == Align::Right) {
        left = x - ext.x_advance;
    }
    // Halving an advance can land between pixels; without anti-aliasing, whole positions keep the
    // glyphs' strokes even.
    if (_pixelArt) {
        left = std::round(left);
        baseline = std::round(baseline);
    }
    // The shadow is the text drawn again, offset, in one colour: outline and fill alike.
    auto pass = [&](double x, double y, const auto& outline, const auto& fill) {
        cairo_new_path(_cr);
        cairo_move_to(_cr, x, y);
        cairo_text_path(_cr, utf8.c_str());
        // The stroke is centred on the glyph's edge and the fill then covers its inner half, so an
        // opaque fill leaves about 1.5 points of a 3 point outline showing. The test reads the
        // style's outline in the shadow pass too, so the shadow is as thick as the text it belongs
        // to.
        if (style.outline.a > 0.0 && style.outlineWidth > 0.0) {
            setSource(_cr, outline);
            cairo_set_line_width(_cr, style.outlineWidth);
            cairo_stroke_preserve(_cr);
        }
        setSource(_cr, fill);
        cairo_fill(_cr);
    };
    // Goes first so that the text lies over its shadow.
    if (style.shadow.a > 0.0) {
        pass(left + style.shadowDx, baseline + style.shadowDy, style.shadow, style.shadow);
    }
    pass(left, baseline, style.outline, style.fill);
    cairo_restore(_cr);
}

void Canvas::textCentered(const std::string& utf8, double cx, double cy, const TextStyle& style) {
    cairo_save(_cr);
    setFont(style);
    cairo_text_extents_t ext;
    cairo_text_extents(_cr, utf8.c_str(), &ext);
    cairo_restore(_cr);
    TextStyle centred = style;
    // The left edge is worked out below, so text() must not shift it again.
    centred.align = Align::Left;
    // The bearings lead from the text origin to its ink. With cx = 50, ink 20 wide and a bearing
    // of 2, the origin is 38 and the ink runs from 40 to 60. y_bearing is negative for ink above
    // the baseline, so subtracting it moves the baseline down.
    text(utf8, cx - ext.width / 2.0 - ext.x_bearing, cy - ext.height / 2.0 - ext.y_bearing,
         centred);
}

void Canvas::pixel(int x, int y, Color color) {
    rect(x, y, 1, 1, color);
}

void Canvas::rect(double x, double y, double w, double h, Color color) {
    // Drops any path left over, which the fill would otherwise paint as well.
    cairo_new_path(_cr);
    cairo_rectangle(_cr, x, y, w, h);
    fill(color);
}

void Canvas::sprite(int x, int y, const std::vector<std::string>& rows,
                    std::initializer_list<std::pair<char, Color>> keys) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string& line = rows[row];
        for (std::size_t col = 0; col < line.size(); ++col) {
            for (const auto& [key, color] : keys) {
                // The first matching key wins. Rows may differ in length, and a character without
                // a key leaves what was drawn there before.
                if (key == line[col]) {
                    rect(x + static_cast<double>(col), y + static_cast<double>(row), 1, 1, color);
                    break;
                }
            }
        }
    }
}

}  // namespace assetgen
