/*
 * Builds and reshapes glyph coverage masks while keeping each one in place against the pen. Each
 * function that reshapes returns a new mask and recomputes `left` and `top` with the size, so ink
 * stays put on the baseline although rows and columns are added or removed. Growth at the left or
 * top therefore has to be matched by a change in placement. The functions share no state, and a
 * mask without ink area passes through emboldening and dilation unchanged.
 */
#include "GlyphMask.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen {

GlyphMask::GlyphMask(int width, int height, int left, int top)
    : width(width),
      height(height),
      left(left),
      top(top),
      coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f) {}

float GlyphMask::sample(int px, int py) const {
    const int x = px - left;
    // Rows count down from `top`: with top 5, py -5 reads row 0 and py -1, the pixel row just
    // above the baseline, reads row 4.
    const int y = py + top;
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0.0f;
    }
    return at(x, y);
}

GlyphMask maskFromRows(std::string_view rows, int top) {
    // The first row alone sets the width, and the height is one more than the number of bars:
    // "#.|##" makes a 2 by 2 mask.
    const std::size_t bar = rows.find('|');
    const int width = static_cast<int>(bar == std::string_view::npos ? rows.size() : bar);
    int height = 1;
    for (const char c : rows) {
        height += c == '|' ? 1 : 0;
    }
    GlyphMask mask(width, height, 0, top);
    int x = 0;
    int y = 0;
    for (const char c : rows) {
        if (c == '|') {
            x = 0;
            ++y;
            continue;
        }
        // Ink beyond the first row's width is dropped, since writing it would land in the next
        // row; a shorter row keeps the zeros set by the constructor.
        if (x < width) {
            mask.at(x, y) = c == '#' ? 1.0f : 0.0f;
        }
        ++x;
    }
    return mask;
}

GlyphMask enlarged(const GlyphMask& mask, int factor) {
    GlyphMask out(mask.width * factor, mask.height * factor, mask.left * factor, mask.top * factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Integer division maps a block of `factor` pixels to one source pixel: with factor 2,
            // columns 0 and 1 read column 0, columns 2 and 3 read column 1.
            out.at(x, y) = mask.at(x / factor, y / factor);
        }
    }
    return out;
}

GlyphMask emboldened(const GlyphMask& mask) {
    if (mask.empty()) {
        return mask;
    }
    // The extra row goes on top and the extra column on the right, so only `top` rises, by one,
    // and the last row keeps its height over the baseline.
    GlyphMask out(mask.width + 1, mask.height + 1, mask.left, mask.top + 1);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Output pixel (x, y) lies over the original's (x, y - 1); the copies moved
            // right and up read one column to the left and one row below.
            float v = 0.0f;
            for (int dy = 0; dy <= 1; ++dy) {
                for (int dx = 0; dx <= 1; ++dx) {
                    const int sx = x - dx;
                    const int sy = y - 1 + dy;
                    if (sx >= 0 && sy >= 0 && sx < mask.width && sy < mask.height) {
                        v = std::max(v, mask.at(sx, sy));
                    }
                }
            }
            out.at(x, y) = v;
        }
    }
    return out;
}

GlyphMask dilated(const GlyphMask& mask, double radius, OutlineShape shape, bool hard) {
    if (mask.empty() || radius <= 0.0) {
        return mask;
    }
    // Rounded up to leave room for the partial ring: radius 1.5 gives reach 2 and a kernel 5
    // pixels a side.
    const int reach = static_cast<int>(std::ceil(radius));
    // Weight of the ring at distance d: full inside the radius, fading over the last pixel
    // so that a fractional radius draws a partly transparent outer ring.
    std::vector<float> kernel;
    const int side = 2 * reach + 1;
    kernel.reserve(static_cast<std::size_t>(side * side));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            double w = 0.0;
            if (shape == OutlineShape::Square) {
                const int d = std::max(std::abs(dx), std::abs(dy));
                // With radius 1.5, distance 1 clamps to full weight and distance 2 gets 0.5.
                w = std::clamp(radius + 1.0 - d, 0.0, 1.0);
            } else {
                const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
                // The edge is centred on the radius: with radius 2, distance 2 weighs 0.5, and the
                // weight reaches 0 at 2.5.
                w = std::clamp(radius + 0.5 - d, 0.0, 1.0);
            }
            if (hard) {
                w = w > 0.0 ? 1.0 : 0.0;
            }
            kernel.push_back(static_cast<float>(w));
        }
    }

    GlyphMask out(mask.width + 2 * reach, mask.height + 2 * reach, mask.left - reach,
                  mask.top + reach);
    // Stamping the kernel around each covered source pixel touches only the ink, which is
    // a small part of a glyph's box.
    for (int sy = 0; sy < mask.height; ++sy) {
        for (int sx = 0; sx < mask.width; ++sx) {
            const float c = mask.at(sx, sy);
            if (c <= 0.0f) {
                continue;
            }
            const float* k = kernel.data();
            for (int ky = 0; ky < side; ++ky) {
                // `out` begins `reach` pixels further left and up than the source, so the kernel's
                // corner lands at (sx, sy) and its centre on the source pixel, and no stamp leaves
                // the buffer.
                float* dst = &out.at(sx, sy + ky);
                for (int kx = 0; kx < side; ++kx) {
                    // Taking the maximum, not the sum, keeps overlapping stamps within [0, 1] and
                    // makes the result independent of their order.
                    dst[kx] = std::max(dst[kx], c * k[kx]);
                }
                k += side;
            }
        }
    }
    return out;
}

GlyphMask trimmed(const GlyphMask& mask) {
    int x0 = mask.width;
    int y0 = mask.height;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.at(x, y) > 0.0f) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    // The bounds start inverted, so x1 is still -1 exactly when no pixel had coverage.
    if (x1 < 0) {
        return GlyphMask{};
    }
    // Dropping y0 rows from the top brings the first row that much nearer the baseline, hence the
    // subtraction, while dropped columns move `left` to the right.
    GlyphMask out(x1 - x0 + 1, y1 - y0 + 1, mask.left + x0, mask.top - y0);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            out.at(x, y) = mask.at(x0 + x, y0 + y);
        }
    }
    return out;
}

}  // namespace assetgen
