#pragma once

#include <cairo.h>

#include <initializer_list>
#include <numbers>

#include "../../Canvas.h"

/// Path and timing helpers shared by the hazard, orb and heart pictures. Paths only build
/// the current cairo path; the caller fills or strokes it through the Canvas.
namespace assetgen::art::hazards {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTau = 2.0 * std::numbers::pi;

/// One ripple of an outline: `count` bumps round the circle, `amp` of the radius, turned
/// by `phase` radians.
struct Wave {
    int count;
    double amp;
    double phase;
};

/// Closed outline of a circle whose radius wobbles by the sum of the waves; `squashY`
/// scales it vertically (1 = round).
void wobblyPath(cairo_t* cr, double cx, double cy, double r, std::initializer_list<Wave> waves,
                double squashY = 1.0);

/// Closed outline with `spikes` soft-tipped spikes between radii rIn and rOut, turned by
/// `turn` radians. `wobble` adds a slow lumpiness to the body between the spikes.
void spikyPath(cairo_t* cr, double cx, double cy, double rIn, double rOut, int spikes, double turn,
               double wobble = 0.0);

/// Four-pointed sparkle of half size `size`; `waist` (0..1) is how thin its arms are.
void sparklePath(cairo_t* cr, double cx, double cy, double size, double waist = 0.28);

/// Fractional part, so phases wrap into [0, 1).
double wrap01(double t);

/// Smoothstep on [0, 1], clamped.
double smooth01(double t);

/// Linear ramp: 0 at a, 1 at b, clamped.
double ramp(double t, double a, double b);

/// Paints what `draw` puts on an offscreen group onto the canvas with one overall alpha,
/// so overlapping outlines and fills of one shape fade together.
template <typename Draw>
void withAlpha(Canvas& c, double alpha, Draw draw) {
    if (alpha <= 0.0) {
        return;
    }
    cairo_t* cr = c.cr();
    cairo_push_group(cr);
    draw();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha > 1.0 ? 1.0 : alpha);
}

}  // namespace assetgen::art::hazards
