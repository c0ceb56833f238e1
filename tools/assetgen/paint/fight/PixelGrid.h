#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "../../Canvas.h"

namespace assetgen::art {

/// A layer of whole-point pixels for the fight's pixel art. Shapes are filled by testing
/// pixel centres, so edges stay hard at every size; a finished layer is outlined in plum and
/// stamped onto the figure below it, which gives every body part its own clean outline.
class PixelGrid {
  public:
    PixelGrid(int width, int height);

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] bool filled(int x, int y) const;
    [[nodiscard]] Color at(int x, int y) const;

    /// Sets one pixel; points outside the grid are ignored.
    void set(int x, int y, Color color);
    /// Clears one pixel; points outside the grid are ignored.
    void clear(int x, int y);
    void fillRect(int x, int y, int w, int h, Color color);
    /// Every pixel whose centre lies in the ellipse.
    void fillEllipse(double cx, double cy, double rx, double ry, Color color);
    /// Every pixel whose centre lies in the polygon (even-odd rule).
    void fillPolygon(const std::vector<std::pair<double, double>>& points, Color color);
    /// A straight stroke of round dabs `width` points across.
    void line(double x0, double y0, double x1, double y1, double width, Color color);
    /// A ground shadow in opaque pixels, so the piece stays crisp: solid over the inner
    /// `solidShare` of the ellipse's radius, a checkerboard out to the rim. Pixels already
    /// filled are kept.
    void fillShadow(double cx, double cy, double rx, double ry, Color color,
                    double solidShare = 0.6);
    /// Clears `share` (0..1) of the filled pixels in an even 4 × 4 ordered pattern: a fade
    /// in whole pixels.
    void thin(double share);
    /// Like fillEllipse, but only over pixels that are already filled (spots, shading).
    void paintEllipseOver(double cx, double cy, double rx, double ry, Color color);

    /// Cel shading with light from the top left: pixels near the part's upper-left edge get
    /// lighter, pixels near its lower-right edge darker.
    void shade(int lightDepth = 1, int darkDepth = 2, double lightAmount = 0.35,
               double darkAmount = 0.22);
    /// Surrounds the filled pixels with a one-point ring of `color` (4-neighbourhood).
    void outline(Color color = palette::plum);
    /// Copies the filled pixels of `layer`, moved by (dx, dy), over this grid.
    void stamp(const PixelGrid& layer, int dx = 0, int dy = 0);
    /// Outlines `part` in plum and stamps it: the usual way to add a body part.
    void addPart(PixelGrid part, bool shaded = true);

    /// Paints the grid onto the canvas, moved by (dx, dy), merging runs of equal colour.
    void draw(Canvas& canvas, int dx = 0, int dy = 0) const;

  private:
    [[nodiscard]] std::size_t index(int x, int y) const;
    /// Calls visit(x, y, d2) for every pixel of the box around the ellipse, d2 being the
    /// squared distance of the pixel's centre from the middle in radii (1 on the rim).
    template <class Visit>
    void forEachNearEllipse(double cx, double cy, double rx, double ry, Visit&& visit) {
        if (rx <= 0 || ry <= 0) {
            return;
        }
        const int y0 = static_cast<int>(std::floor(cy - ry));
        const int y1 = static_cast<int>(std::ceil(cy + ry));
        const int x0 = static_cast<int>(std::floor(cx - rx));
        const int x1 = static_cast<int>(std::ceil(cx + rx));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double dx = (x + 0.5 - cx) / rx;
                const double dy = (y + 0.5 - cy) / ry;
                visit(x, y, dx * dx + dy * dy);
            }
        }
    }

    int _width;
    int _height;
    std::vector<Color> _pixels;
    std::vector<bool> _filled;
};

}  // namespace assetgen::art
