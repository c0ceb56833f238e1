#include "HomeSky.h"

#include <cmath>
#include <numbers>

namespace assetgen::art::home {
namespace {

using namespace palette;

constexpr double kPi = std::numbers::pi;

/// One bump of a cloud bank: centre x (as a fraction of the width), height above the bank's
/// base line and radius.
struct Bump {
    double at;
    double rise;
    double r;
};

/// A row of overlapping circles standing on `base`, filled down to the bottom edge. The
/// outline is stroked first and the fill laid over it, so only its outer half shows;
/// `glints` adds a highlight to each bump.
void cloudBank(Canvas& c, double base, std::initializer_list<Bump> bumps, Color top, Color bottom,
               Color line, bool glints) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    const double h = c.height();
    auto path = [&] {
        cairo_new_path(cr);
        for (const Bump& b : bumps) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, b.at * w, base - b.rise + b.r, b.r, 0, 2 * kPi);
        }
        cairo_rectangle(cr, -10, base, w + 20, h - base + 10);
    };
    path();
    c.stroke(line, 3.0);
    path();
    c.fillLinear(0, base - 40, 0, h, {{0.0, top}, {1.0, bottom}});
    if (!glints) {
        return;
    }
    // Light from the top left catches each bump.
    for (const Bump& b : bumps) {
        cairo_new_path(cr);
        cairo_arc(cr, b.at * w, base - b.rise + b.r, b.r * 0.8, 1.2 * kPi, 1.38 * kPi);
        c.stroke(white.withAlpha(0.6), 2.0);
    }
}

/// A small puffy cloud of width `w`, its flat bottom at (x, y), laid on at `alpha` as a
/// whole so its inner edges never show through.
void smallCloud(Canvas& c, double x, double y, double w, double alpha) {
    cairo_t* cr = c.cr();
    const double u = w / 10.0;
    auto path = [&] {
        cairo_new_path(cr);
        c.roundedRect(x, y - 2.6 * u, w, 2.6 * u, 1.3 * u);
        c.circle(x + 3.2 * u, y - 2.6 * u, 2.0 * u);
        c.circle(x + 6.2 * u, y - 3.0 * u, 2.6 * u);
    };
    cairo_push_group(cr);
    path();
    c.stroke(pinkMid.withAlpha(0.6), 3.0);
    path();
    c.fillLinear(0, y - 5.6 * u, 0, y, {{0.0, white}, {1.0, skyHorizon.mix(pinkLight, 0.35)}});
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

/// A four-pointed twinkle of half size r.
void sparkle(Canvas& c, double cx, double cy, double r, double alpha) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    c.fill(white.withAlpha(alpha));
}

/// Soft rays turning around (cx, cy), fading out with the distance.
void rays(Canvas& c, double cx, double cy, double reach) {
    cairo_t* cr = c.cr();
    cairo_push_group(cr);
    const int count = 18;
    for (int i = 0; i < count; ++i) {
        const double a0 = 2 * kPi * i / count;
        const double a1 = a0 + kPi / count;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, reach, a0, a1);
        cairo_close_path(cr);
        c.fill(white);
    }
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 10, cx, cy, reach);
    cairo_pattern_add_color_stop_rgba(fade, 0.0, 0, 0, 0, 0.30);
    cairo_pattern_add_color_stop_rgba(fade, 0.5, 0, 0, 0, 0.14);
    cairo_pattern_add_color_stop_rgba(fade, 1.0, 0, 0, 0, 0.0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

}  // namespace

void paintHomeSky(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    const double mid = w / 2.0;

    // Sky: a bright awareness pink overhead, paling to the horizon, a hint of blue low down.
    const Color zenith = skyTop.mix(pinkMid, 0.42);
    c.roundedRect(0, 0, w, h, 0);
    c.fillLinear(0, 0, 0, h,
                 {{0.0, zenith}, {0.45, skyTop}, {0.78, skyHorizon}, {1.0, skyBlueHint}});

    // A glow and rays from behind the play button.
    rays(c, mid, 205, 360);
    c.circle(mid, 205, 150);
    c.fillRadial(
        mid, 205, 0, mid, 205, 150,
        {{0.0, white.withAlpha(0.55)}, {0.45, white.withAlpha(0.18)}, {1.0, white.withAlpha(0.0)}});

    // Small clouds drifting high up, and twinkles.
    smallCloud(c, mid - 215, 62, 54, 0.85);
    smallCloud(c, mid - 95, 34, 40, 0.7);
    smallCloud(c, mid + 60, 52, 46, 0.75);
    smallCloud(c, mid + 190, 118, 58, 0.85);
    smallCloud(c, mid - 250, 160, 44, 0.7);
    const struct {
        double dx, y, r, a;
    } twinkles[] = {{-160, 28, 5, 0.9},    {-40, 70, 3.5, 0.8}, {118, 24, 4.5, 0.9},
                    {230, 64, 3, 0.8},     {-232, 112, 3, 0.7}, {150, 160, 3.5, 0.7},
                    {-128, 146, 2.5, 0.7}, {20, 18, 2.5, 0.7}};
    for (const auto& t : twinkles) {
        sparkle(c, mid + t.dx, t.y, t.r, t.a);
    }

    // Cloud banks: a far, pinker one and a near, whiter one along the bottom.
    const Color farTop = skyTop.mix(white, 0.35);
    cloudBank(c, h - 70,
              {{0.0, 26, 34},
               {0.08, 36, 38},
               {0.17, 24, 32},
               {0.25, 32, 36},
               {0.34, 22, 30},
               {0.42, 34, 38},
               {0.5, 20, 30},
               {0.58, 30, 34},
               {0.67, 24, 32},
               {0.75, 36, 40},
               {0.84, 22, 30},
               {0.92, 32, 36},
               {1.0, 26, 34}},
              farTop, pinkLight, pinkMid.withAlpha(0.35), false);
    cloudBank(c, h - 32,
              {{-0.02, 26, 32},
               {0.06, 32, 34},
               {0.14, 22, 28},
               {0.22, 30, 34},
               {0.3, 20, 28},
               {0.38, 28, 32},
               {0.47, 22, 30},
               {0.55, 30, 34},
               {0.63, 20, 28},
               {0.71, 28, 32},
               {0.79, 24, 30},
               {0.87, 32, 34},
               {0.95, 22, 28},
               {1.02, 28, 32}},
              white, pinkLight.mix(white, 0.4), pinkMid.withAlpha(0.55), true);
}

}  // namespace assetgen::art::home
