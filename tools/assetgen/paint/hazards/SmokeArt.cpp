#include "SmokeArt.h"

#include <cmath>

#include "HazardShapes.h"

namespace assetgen::art::hazards {

using namespace palette;

namespace {

const Color kSmokeLight = Color::hex(0xF3ECF4);
const Color kSmokeMid = Color::hex(0xBCAAC2);
const Color kSmokeDark = Color::hex(0x8E7A96);

/// Where puff u (0 at the crater, 1 at the top) is and how big. Depends on u alone, so a
/// puff that has moved one spacing stands exactly where its successor stood.
struct PuffPlace {
    double x;
    double y;
    double r;
};

PuffPlace place(double u, double w, double h) {
    const double r = 3.0 + 7.8 * std::sqrt(u);
    // The top puff has left the picture (under the fade) when it is replaced.
    const double y = h - 3.0 - u * (h + 9.0);
    const double x = w / 2.0 - 3.0 + 6.0 * u * u + 2.2 * std::sin(kTau * (1.3 * u + 0.1));
    return {x, y, r};
}

/// The three balls of one puff, turned by `turn`.
template <typename Each>
void balls(double x, double y, double r, double turn, Each each) {
    static constexpr double kBalls[][3] = {
        {-0.45, 0.2, 0.7}, {0.45, 0.15, 0.72}, {0.0, -0.3, 0.85}};
    for (const auto& b : kBalls) {
        const double bx = x + r * (b[0] * std::cos(turn) - b[1] * std::sin(turn));
        const double by = y + r * (b[0] * std::sin(turn) + b[1] * std::cos(turn));
        each(bx, by, r * b[2]);
    }
}

}  // namespace

void paintSmoke(Canvas& c, int frame, int frameCount) {
    cairo_t* cr = c.cr();
    const double phase = frameCount > 0 ? double(frame) / frameCount : 0.0;
    const double w = c.width();
    const double h = c.height();
    constexpr int kPuffs = 8;

    // The whole plume is drawn as one shape (every outline first, every fill over them, so
    // only its silhouette is outlined), then faded out towards the top.
    cairo_push_group(cr);
    for (int pass = 0; pass < 3; ++pass) {
        for (int k = kPuffs - 1; k >= 0; --k) {
            const double u = (k + phase) / kPuffs;
            const PuffPlace p = place(u, w, h);
            const double turn = kTau * u * 0.3;
            balls(p.x, p.y, p.r, turn, [&](double bx, double by, double br) {
                c.circle(bx, by, br);
                if (pass == 0) {
                    c.stroke(plum, 3.0);  // its outer half is the 1.5-point outline
                } else if (pass == 1) {
                    c.fillRadial(bx - br * 0.45, by - br * 0.55, br * 0.1, bx, by, br * 1.15,
                                 {{0.0, kSmokeLight}, {0.5, kSmokeMid}, {1.0, kSmokeDark}});
                }
            });
            if (pass == 2) {
                // A soft highlight on each puff's upper left.
                c.circle(p.x - p.r * 0.3, p.y - p.r * 0.5, p.r * 0.3);
                c.fill(white.withAlpha(0.4));
            }
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(fade, 0.0, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(fade, 0.6, 0, 0, 0, 0.95);
    cairo_pattern_add_color_stop_rgba(fade, 1.0, 0, 0, 0, 1.0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

}  // namespace assetgen::art::hazards
