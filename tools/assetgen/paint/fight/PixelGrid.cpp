/*
 * Keeps a raster layer as two row-major arrays, one of colours and one of filled flags, and the
 * flags alone decide whether a pixel exists. The shape fills write through set(), which drops
 * points off the grid, so a shape may hang over the edge. Shading and outlining find a part's
 * edges from the flags, so a part is filled first, then shaded, then outlined, and only then
 * stamped onto the figure. The finished figure goes to the canvas as horizontal strips.
 */
#include "PixelGrid.h"

#include <algorithm>
#include <cmath>

namespace assetgen::art {

PixelGrid::PixelGrid(int width, int height)
    : _width(width),
      _height(height),
      _pixels(static_cast<std::size_t>(width * height)),
      _filled(static_cast<std::size_t>(width * height), false) {}

// Does no range check: a negative x would land in the row above, so callers test the bounds first.
std::size_t PixelGrid::index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
           static_cast<std::size_t>(x);
}

bool PixelGrid::filled(int x, int y) const {
    // Points off the grid count as empty, which lets shade() and outline() probe neighbours at the
    // border without checks of their own.
    return x >= 0 && y >= 0 && x < _width && y < _height && _filled[index(x, y)];
}

Color PixelGrid::at(int x, int y) const {
    return filled(x, y) ? _pixels[index(x, y)] : Color{0, 0, 0, 0};
}

void PixelGrid::set(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    _pixels[index(x, y)] = color;
    _filled[index(x, y)] = true;
}

void PixelGrid::clear(int x, int y) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    // Only the flag drops; the old colour stays in _pixels, hidden because at() asks filled()
    // first.
    _filled[index(x, y)] = false;
}

void PixelGrid::fillRect(int x, int y, int w, int h, Color color) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            set(xx, yy, color);
        }
    }
}

void PixelGrid::fillEllipse(double cx, double cy, double rx, double ry, Color color) {
    forEachNearEllipse(cx, cy, rx, ry, [&](int x, int y, double d2) {
        if (d2 <= 1.0) {
            set(x, y, color);
        }
    });
}

void PixelGrid::fillShadow(double cx, double cy, double rx, double ry, Color color,
                           double solidShare) {
    const Color opaque = color.withAlpha(1.0);
    forEachNearEllipse(cx, cy, rx, ry, [&](int x, int y, double d2) {
        const double d = std::sqrt(d2);
        // Skipping filled pixels means a shadow can be added after the figure without covering it.
        if (d > 1.0 || filled(x, y)) {
            return;
        }
        if (d <= solidShare || (x + y) % 2 == 0) {
            set(x, y, opaque);
        }
    });
}

void PixelGrid::thin(double share) {
    static constexpr int kBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            // The half step keeps thresholds between 0.03 and 0.97, so a share of 0 clears nothing
            // and 1 clears everything. A share of 0.25 clears cells 0 to 3, four in each 16.
            if ((kBayer[y % 4][x % 4] + 0.5) / 16.0 < share) {
                clear(x, y);
            }
        }
    }
}

void PixelGrid::paintEllipseOver(double cx, double cy, double rx, double ry, Color color) {
    PixelGrid spot(_width, _height);
    spot.fillEllipse(cx, cy, rx, ry, color);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            if (spot.filled(x, y) && filled(x, y)) {
                set(x, y, color);
            }
        }
    }
}

void PixelGrid::fillPolygon(const std::vector<std::pair<double, double>>& points, Color color) {
    if (points.size() < 3) {
        return;
    }
    for (int y = 0; y < _height; ++y) {
        const double py = y + 0.5;
        for (int x = 0; x < _width; ++x) {
            const double px = x + 0.5;
            bool inside = false;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const auto [xi, yi] = points[i];
                const auto [xj, yj] = points[j];
                // The first test holds only if the edge's ends lie on different sides of the row,
                // so yj - yi is never zero and a shared vertex isn't counted twice. An edge from
                // (0, 0) to (10, 10) crosses py = 2.5 at x = 2.5 and toggles pixels 0 and 1.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) {
                    inside = !inside;
                }
            }
            if (inside) {
                set(x, y, color);
            }
        }
    }
}

void PixelGrid::line(double x0, double y0, double x1, double y1, double width, Color color) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    // Dabs sit at most half a point apart; a length of 3.2 gives 7 steps. The minimum of 1 lets a
    // zero-length line leave a dab and keeps t from dividing by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
    const double r = width / 2.0;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        fillEllipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, r, color);
    }
}

void PixelGrid::shade(int lightDepth, int darkDepth, double lightAmount, double darkAmount) {
    std::vector<Color> shaded = _pixels;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            if (!filled(x, y)) {
                continue;
            }
            bool dark = false;
            for (int d = 1; d <= darkDepth && !dark; ++d) {
                // Looking one row further straight down makes the default depth of 2 darken the
                // bottom three rows of a flat edge.
                dark = !filled(x + d, y + d) || !filled(x, y + d + 1);
            }
            bool light = false;
            for (int d = 1; d <= lightDepth && !light; ++d) {
                light = !filled(x - d, y - d) || !filled(x, y - d);
            }
            const Color c = _pixels[index(x, y)];
            // Pixels near both edges keep their colour, so very thin parts stay flat.
            if (light && !dark) {
                shaded[index(x, y)] = c.lighter(lightAmount);
            } else if (dark && !light) {
                shaded[index(x, y)] = c.darker(darkAmount);
            }
        }
    }
    _pixels = std::move(shaded);
}

void PixelGrid::outline(Color color) {
    // The ring is collected before it is drawn; otherwise new outline pixels would count as filled
    // and spread across the grid.
    std::vector<bool> ring(_filled.size(), false);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            if (!filled(x, y) &&
                (filled(x - 1, y) || filled(x + 1, y) || filled(x, y - 1) || filled(x, y + 1))) {
                ring[index(x, y)] = true;
            }
        }
    }
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            if (ring[index(x, y)]) {
                set(x, y, color);
            }
        }
    }
}

void PixelGrid::stamp(const PixelGrid& layer, int dx, int dy) {
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            if (layer.filled(x, y)) {
                set(x + dx, y + dy, layer.at(x, y));
            }
        }
    }
}

void PixelGrid::addPart(PixelGrid part, bool shaded) {
    if (shaded) {
        part.shade();
    }
    // Outlining comes after shading, or the ring would hide the part's real edges from shade().
    part.outline();
    stamp(part);
}

void PixelGrid::draw(Canvas& canvas, int dx, int dy) const {
    for (int y = 0; y < _height; ++y) {
        int x = 0;
        while (x < _width) {
            if (!filled(x, y)) {
                ++x;
                continue;
            }
            const Color c = at(x, y);
            int run = 1;
            while (x + run < _width && filled(x + run, y)) {
                const Color n = at(x + run, y);
                if (n.r != c.r || n.g != c.g || n.b != c.b || n.a != c.a) {
                    break;
                }
                ++run;
            }
            canvas.rect(x + dx, y + dy, run, 1, c);
            x += run;
        }
    }
}

}  // namespace assetgen::art
