/*
 * Paints a round glow by sampling a bell-shaped falloff at 17 radii and giving the samples to a
 * cairo radial gradient, which one filled circle then puts on the canvas. The kind picks the base
 * colour and the soft flag picks the curve.
 */
#include "StageLights.h"

#include <algorithm>
#include <cmath>

namespace assetgen::art::run {

using namespace palette;

namespace {

Color glowColor(GlowKind kind) {
    switch (kind) {
        case GlowKind::Red:
            return warning;
        case GlowKind::Blue:
            return beamBlue;
        case GlowKind::White:
            return cream;
        case GlowKind::Green:
            return acidBright.mix(palm, 0.2);
    }
    return white;
}

}  // namespace

void paintStageGlow(Canvas& c, GlowKind kind, bool soft) {
    const double cx = c.width() / 2;
    const double cy = c.height() / 2;
    const double r = std::min(cx, cy);
    const Color col = glowColor(kind);
    // A gaussian-like falloff, shifted so it reaches exactly zero at the rim.
    const double k = soft ? 3.2 : 4.5;
    const double core = soft ? 0.85 : 1.0;
    const double floor = std::exp(-k);
    cairo_pattern_t* pat = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    const int steps = 16;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // Dividing by 1 - floor keeps the centre at exactly `core`. Halfway out, at t = 0.5, alpha
        // is about 0.32 for the hard glow and 0.36 for the soft one.
        const double a = core * (std::exp(-k * t * t) - floor) / (1 - floor);
        // The whitening runs out at t of about 0.34; from there on the plain colour fades.
        const Color s = col.lighter(std::max(0.0, 0.75 - 2.2 * t));
        cairo_pattern_add_color_stop_rgba(pat, t, s.r, s.g, s.b, a);
    }
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * 3.14159265358979323846);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
}

}  // namespace assetgen::art::run
