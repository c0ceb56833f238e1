/*
 * Keeps a grid of on/off pixels, row by row, and draws it on a canvas as one-pixel-high
 * rectangles. Shapes come from rasterised cairo paths or filled rectangles, are combined with set
 * operations, and are then coloured flat or by a function of the pixel. Reads outside the grid
 * give false and writes there are dropped, so the neighbour tests and shifted copies need no
 * bounds checks of their own.
 */
#include "PixelMask.h"

#include <algorithm>
#include <utility>

namespace assetgen::art::home {
namespace {

bool sameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

PixelMask::PixelMask(int width, int height)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _bits(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0) {}

// The callback may leave a path to be filled, stroke by itself, or do both: a stroke clears its
// path, so the closing fill covers only what was added afterwards.
PixelMask PixelMask::fromPath(int width, int height, const std::function<void(cairo_t*)>& addPath) {
    PixelMask mask(width, height);
    if (mask._bits.empty()) {
        return mask;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    addPath(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Cairo must finish pending drawing before the bytes are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are stepped by the stride, which can be larger than the width because cairo
            // pads them. Without antialiasing a pixel is either 0 or 255, so the threshold merely
            // separates the two.
            if (data[y * stride + x] > 127) {
                mask.set(x, y);
            }
        }
    }
    cairo_surface_destroy(surface);
    return mask;
}

bool PixelMask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return false;
    }
    return _bits[static_cast<std::size_t>(y) * _width + x] != 0;
}

bool PixelMask::empty() const {
    return std::none_of(_bits.begin(), _bits.end(), [](unsigned char b) { return b != 0; });
}

void PixelMask::set(int x, int y, bool on) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    _bits[static_cast<std::size_t>(y) * _width + x] = on ? 1 : 0;
}

void PixelMask::fillRect(int x, int y, int w, int h, bool on) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            set(xx, yy, on);
        }
    }
}

void PixelMask::add(const PixelMask& other, int dx, int dy) {
    for (int y = 0; y < other._height; ++y) {
        for (int x = 0; x < other._width; ++x) {
            if (other.at(x, y)) {
                set(x + dx, y + dy);
            }
        }
    }
}

void PixelMask::subtract(const PixelMask& other, int dx, int dy) {
    for (int y = 0; y < other._height; ++y) {
        for (int x = 0; x < other._width; ++x) {
            if (other.at(x, y)) {
                set(x + dx, y + dy, false);
            }
        }
    }
}

// Pixels beyond the other mask's size count as off there, so a smaller mask also clears everything
// outside itself.
void PixelMask::intersect(const PixelMask& other) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            if (!other.at(x, y)) {
                set(x, y, false);
            }
        }
    }
}

// Reads this mask and writes a new one, so each call grows by exactly one pixel; in place, new
// pixels would spread further in the same pass. A lone pixel becomes a plus of 5, or a 3 × 3 block
// with diagonals. Growth stops at the grid's edge, so a shape needs spare room for its outline.
PixelMask PixelMask::grown(bool diagonal) const {
    PixelMask out(_width, _height);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            bool on = at(x, y) || at(x - 1, y) || at(x + 1, y) || at(x, y - 1) || at(x, y + 1);
            if (!on && diagonal) {
                on = at(x - 1, y - 1) || at(x + 1, y - 1) || at(x - 1, y + 1) || at(x + 1, y + 1);
            }
            out.set(x, y, on);
        }
    }
    return out;
}

PixelMask PixelMask::ring(bool diagonal) const {
    PixelMask out = grown(diagonal);
    out.subtract(*this);
    return out;
}

PixelMask PixelMask::shifted(int dx, int dy) const {
    PixelMask out(_width, _height);
    out.add(*this, dx, dy);
    return out;
}

PixelMask PixelMask::solid() const {
    // Flood the empty pixels reachable from the edges; the rest is the shape or its holes.
    PixelMask outside(_width, _height);
    std::vector<std::pair<int, int>> todo;
    // Marking a pixel when it is pushed, not when it is popped, puts it on the stack at most once.
    // The flood moves only in four directions, so it can't slip through an outline whose pixels
    // touch just at their corners.
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= _width || y >= _height || at(x, y) || outside.at(x, y)) {
            return;
        }
        outside.set(x, y);
        todo.emplace_back(x, y);
    };
    for (int x = 0; x < _width; ++x) {
        visit(x, 0);
        visit(x, _height - 1);
    }
    for (int y = 0; y < _height; ++y) {
        visit(0, y);
        visit(_width - 1, y);
    }
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        visit(x - 1, y);
        visit(x + 1, y);
        visit(x, y - 1);
        visit(x, y + 1);
    }
    PixelMask out(_width, _height);
    out.fillRect(0, 0, _width, _height);
    out.subtract(outside);
    return out;
}

void PixelMask::paint(Canvas& c, Color color) const {
    paint(c, [color](int, int) { return color; });
}

// Joins neighbouring pixels of equal colour into one rectangle. The pixel that ends a run by its
// colour is asked for again as the start of the next, so colorAt must give the same answer each
// time for the same position.
void PixelMask::paint(Canvas& c, const std::function<Color(int x, int y)>& colorAt) const {
    for (int y = 0; y < _height; ++y) {
        int x = 0;
        while (x < _width) {
            if (!at(x, y)) {
                ++x;
                continue;
            }
            const Color color = colorAt(x, y);
            int end = x + 1;
            while (end < _width && at(end, y) && sameColor(colorAt(end, y), color)) {
                ++end;
            }
            c.rect(x, y, end - x, 1, color);
            x = end;
        }
    }
}

// Shade is tested before light and wins where both apply, so strokes one pixel thick come out all
// shade. A 3 × 3 square at depth 1 gets shade on its bottom row and right column (5 pixels), light
// on the 3 left along the top and left, and base in the centre.
void PixelMask::paintLit(Canvas& c, Color base, Color light, Color shade, int shadeDepth) const {
    paint(c, [&](int x, int y) {
        for (int k = 1; k <= shadeDepth; ++k) {
            if (!at(x, y + k) || !at(x + k, y + k)) {
                return shade;
            }
        }
        if (!at(x, y - 1) || !at(x - 1, y - 1)) {
            return light;
        }
        return base;
    });
}

}  // namespace assetgen::art::home
