#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "../../Canvas.h"

namespace assetgen::art::home {

/// A one-bit shape on the pixel grid of a pixel-art picture (one cell per point). Shapes are
/// built from rectangles, other masks or hard-edged cairo paths, then outlined by growing
/// them one pixel, and painted as whole-point rectangles, so nothing is ever anti-aliased.
class PixelMask {
  public:
    PixelMask(int width, int height);

    /// The pixels whose centres lie inside the path that `addPath` builds (nonzero fill),
    /// drawn without anti-aliasing. `addPath` may also stroke paths itself; whatever it
    /// paints counts.
    static PixelMask fromPath(int width, int height, const std::function<void(cairo_t*)>& addPath);

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    /// False outside the mask's bounds.
    [[nodiscard]] bool at(int x, int y) const;
    [[nodiscard]] bool empty() const;

    void set(int x, int y, bool on = true);
    void fillRect(int x, int y, int w, int h, bool on = true);
    /// Union with `other` moved by (dx, dy).
    void add(const PixelMask& other, int dx = 0, int dy = 0);
    /// Removes the pixels of `other` moved by (dx, dy).
    void subtract(const PixelMask& other, int dx = 0, int dy = 0);
    /// Keeps only the pixels that `other` also holds.
    void intersect(const PixelMask& other);

    /// Grown by one pixel on every side; `diagonal` also fills the corner neighbours.
    [[nodiscard]] PixelMask grown(bool diagonal = true) const;
    /// The one-pixel band just outside the shape: the outline to draw around it.
    [[nodiscard]] PixelMask ring(bool diagonal = true) const;
    [[nodiscard]] PixelMask shifted(int dx, int dy) const;
    /// The shape with its holes filled: every pixel not joined to the border by empty ones.
    [[nodiscard]] PixelMask solid() const;

    /// Paints every pixel in one colour.
    void paint(Canvas& c, Color color) const;
    /// Paints every pixel in the colour `colorAt` gives it (runs of one colour in a row become
    /// one rectangle).
    void paint(Canvas& c, const std::function<Color(int x, int y)>& colorAt) const;
    /// Pillow shading with the light from the top left: pixels within `shadeDepth` of the
    /// lower-right edge take `shade`, those on the upper-left edge take `light`, the rest
    /// `base`.
    void paintLit(Canvas& c, Color base, Color light, Color shade, int shadeDepth = 1) const;

  private:
    int _width;
    int _height;
    std::vector<unsigned char> _bits;
};

}  // namespace assetgen::art::home
