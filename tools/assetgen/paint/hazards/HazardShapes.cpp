/*
 * Builds closed outlines for other painters and supplies small timing curves. The round outlines
 * sample a radius that depends on the angle and join the points with straight lines, while the
 * sparkle uses four curves. Each path function starts a new path, dropping what was there, and
 * leaves the painting to its caller.
 */
#include "HazardShapes.h"

#include <algorithm>
#include <cmath>

namespace assetgen::art::hazards {

void wobblyPath(cairo_t* cr, double cx, double cy, double r, std::initializer_list<Wave> waves,
                double squashY) {
    constexpr int kSteps = 120;
    cairo_new_path(cr);
    for (int i = 0; i < kSteps; ++i) {
        const double a = kTau * i / kSteps;
        double k = 1.0;
        for (const Wave& w : waves) {
            // Whole-number counts bring each wave back to its start after a full turn, so the
            // outline closes without a step.
            k += w.amp * std::sin(w.count * a + w.phase);
        }
        const double x = cx + r * k * std::cos(a);
        const double y = cy + r * k * std::sin(a) * squashY;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// The half angle under the absolute value peaks once per spike, also for odd counts, where the
// cosine changes sign over a full turn.
void spikyPath(cairo_t* cr, double cx, double cy, double rIn, double rOut, int spikes, double turn,
               double wobble) {
    constexpr int kSteps = 240;
    cairo_new_path(cr);
    for (int i = 0; i < kSteps; ++i) {
        const double a = kTau * i / kSteps;
        // |cos|^p makes narrow spikes with rounded tips and wide valleys between them.
        const double spike = std::pow(std::abs(std::cos(spikes * (a - turn) / 2.0)), 5.0);
        const double body = rIn * (1.0 + wobble * std::sin(3.0 * a + turn * 2.0));
        const double rr = body + (rOut - rIn) * spike;
        const double x = cx + rr * std::cos(a);
        const double y = cy + rr * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void sparklePath(cairo_t* cr, double cx, double cy, double size, double waist) {
    const double w = size * waist;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - size);
    cairo_curve_to(cr, cx + w * 0.3, cy - w, cx + w, cy - w * 0.3, cx + size, cy);
    cairo_curve_to(cr, cx + w, cy + w * 0.3, cx + w * 0.3, cy + w, cx, cy + size);
    cairo_curve_to(cr, cx - w * 0.3, cy + w, cx - w, cy + w * 0.3, cx - size, cy);
    cairo_curve_to(cr, cx - w, cy - w * 0.3, cx - w * 0.3, cy - w, cx, cy - size);
    cairo_close_path(cr);
}

double wrap01(double t) {
    // Floor rounds down, so negative phases wrap too: -0.25 becomes 0.75.
    return t - std::floor(t);
}

double smooth01(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

double ramp(double t, double a, double b) {
    // a and b must differ, since their distance is the divisor; ramp(0.5, 0.4, 0.8) gives 0.25.
    return std::clamp((t - a) / (b - a), 0.0, 1.0);
}

}  // namespace assetgen::art::hazards
