#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Color.h"
#include "FontFiles.h"
#include "Palette.h"

namespace assetgen {

/// One colour stop of a gradient; offset in [0, 1].
struct Stop {
    double offset;
    Color color;
};

enum class TextFace {
    Pixel,  ///< the pixel font (blocky, for captions, numbers and pixel-art pieces)
    Bold,   ///< the bold geometric sans (words on buttons and titles)
};

enum class Align { Left, Center, Right };

/// How a piece of text baked into a picture looks.
struct TextStyle {
    TextFace face = TextFace::Bold;
    double size = 12.0;  ///< em size in points
    Color fill = palette::white;
    Color outline = Color{0, 0, 0, 0};  ///< drawn under the fill; alpha 0 = none
    double outlineWidth = 0.0;          ///< points, total stroke width
    Color shadow = Color{0, 0, 0, 0};   ///< alpha 0 = none
    double shadowDx = 0.0;
    double shadowDy = 0.0;
    Align align = Align::Center;
};

/// The surface a painter draws one picture (or one animation frame) on.
///
/// User space is in points with the origin at the picture's top-left corner, whatever the
/// pixel density: a painter never needs to know the scale. Pixel-art pictures are always
/// painted at one pixel per point without anti-aliasing; the generator enlarges them by
/// exactly 2 and 4 with nearest-neighbour sampling, so painters of pixel art should keep
/// to whole-point coordinates.
class Canvas {
  public:
    /// `cr` is borrowed and must outlive the canvas; its surface is width × height points
    /// at pixelsPerPoint.
    Canvas(cairo_t* cr, int widthPt, int heightPt, int pixelsPerPoint, bool pixelArt);

    [[nodiscard]] cairo_t* cr() const { return _cr; }
    [[nodiscard]] double width() const { return _width; }
    [[nodiscard]] double height() const { return _height; }
    [[nodiscard]] int pixelsPerPoint() const { return _pixelsPerPoint; }
    [[nodiscard]] bool pixelArt() const { return _pixelArt; }

    // Paths (they start a new sub-path; nothing is drawn until fill or stroke).
    void roundedRect(double x, double y, double w, double h, double radius);
    void ellipse(double cx, double cy, double rx, double ry);
    void circle(double cx, double cy, double r) { ellipse(cx, cy, r, r); }

    // Painting of the current path. `preserve` keeps the path for a following call.
    void fill(Color color, bool preserve = false);
    /// Linear gradient from (x0, y0) to (x1, y1).
    void fillLinear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops,
                    bool preserve = false);
    /// Radial gradient between the circles (cx0, cy0, r0) and (cx1, cy1, r1).
    void fillRadial(double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                    std::initializer_list<Stop> stops, bool preserve = false);
    /// Round-joined stroke; `width` in points.
    void stroke(Color color, double width, bool preserve = false);
    /// The house outline: plum, 1.5 points, round joins and caps.
    void outline(bool preserve = false) { stroke(palette::plum, 1.5, preserve); }

    // Text baked into the picture. `x` is the left, centre or right end by the style's
    // alignment; `baseline` is the y of the text's baseline.
    void text(const std::string& utf8, double x, double baseline, const TextStyle& style);
    /// Text centred both ways on (cx, cy), using the ink extents of the string.
    void textCentered(const std::string& utf8, double cx, double cy, const TextStyle& style);
    [[nodiscard]] double textWidth(const std::string& utf8, const TextStyle& style);

    // Pixel art helpers (whole points).
    void pixel(int x, int y, Color color);
    void rect(double x, double y, double w, double h, Color color);
    /// Draws rows of characters as pixels at (x, y): each character is looked up in `keys`
    /// (pairs of character and colour); characters without a key are left transparent.
    void sprite(int x, int y, const std::vector<std::string>& rows,
                std::initializer_list<std::pair<char, Color>> keys);

    void save() { cairo_save(_cr); }
    void restore() { cairo_restore(_cr); }

  private:
    void setFont(const TextStyle& style);

    cairo_t* _cr;
    double _width;
    double _height;
    int _pixelsPerPoint;
    bool _pixelArt;
};

/// Chooses the font files for text baked into pictures. Called once by the generator's
/// main before any painter runs.
void setBakedFonts(const FontFiles& fonts);

}  // namespace assetgen
