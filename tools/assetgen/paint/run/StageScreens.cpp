/*
 * Draws one animation frame of a video screen, back to front: legs, bezel, the chosen show, then
 * scan lines and glare. The frame number becomes a loop position t, and each show is a function of
 * t and the screen box alone, so frames can be painted in any order. The shows draw past the box
 * in places and rely on the clip that the caller sets around them. Motion closes over the loop
 * because each movement completes whole cycles as t goes from 0 to 1.
 */
#include "StageScreens.h"

#include <algorithm>
#include <cmath>

#include "../Kit.h"
#include "RunShapes.h"

namespace assetgen::art::run {

using namespace palette;

namespace {

using Box = kit::Rect;

/// Fractional part in [0, 1).
double wrap01(double t) {
    return t - std::floor(t);
}

// Bar heights come from two sine waves that make one and two whole cycles per loop. The offsets
// per bar only shift the phase, so they can be changed freely, but the factors on t must stay
// whole numbers or the loop will jump.
void equaliser(Canvas& c, const Box& s, double t) {
    glow(c, s.x + s.w / 2, s.y + s.h, s.w * 0.55, pinkStrong, 0.45, 0.4, 0.2);
    const int bars = 14;
    const double slot = s.w / bars;
    const double barW = slot * 0.68;
    const double block = 3.6;
    const double gap = 1.3;
    const double floorY = s.y + s.h - 5;
    // The 14 covers 5 below the floor line and 9 above the tallest bar, which is enough for its
    // peak cap. A box 70 high gives 56 / 4.9, so 11 blocks.
    const int maxBlocks = static_cast<int>((s.h - 14) / (block + gap));
    for (int i = 0; i < bars; ++i) {
        // The waves alone range from 0.04 to 1.0; the clamp lifts the low end to 0.12.
        const double level = std::clamp(0.52 + 0.28 * std::sin(2 * kPi * (t + i * 0.13)) +
                                            0.2 * std::sin(2 * kPi * (2 * t + i * 0.37) + 1.0),
                                        0.12, 1.0);
        const int lit = std::max(1, static_cast<int>(std::lround(level * maxBlocks)));
        const double x = s.x + i * slot + (slot - barW) / 2;
        for (int b = 0; b < lit; ++b) {
            const double y = floorY - (b + 1) * (block + gap) + gap;
            // The colour depends on the height within the full scale, not within this bar, so
            // blocks in one row match across all bars.
            const double f = static_cast<double>(b) / maxBlocks;
            const Color col =
                f < 0.5 ? pinkStrong.mix(pinkMid, f * 2) : pinkMid.mix(pinkLight, (f - 0.5) * 2);
            c.roundedRect(x, y, barW, block, 0.8);
            c.fill(col);
        }
        // Peak cap floating just above the bar.
        const double capY = floorY - (lit + 1) * (block + gap) + gap - 1;
        c.roundedRect(x, capY, barW, 2, 0.8);
        c.fill(i % 3 == 0 ? beamBlue.lighter(0.3) : white);
    }
    cairo_rectangle(c.cr(), s.x, floorY + 1, s.w, 1);
    c.fill(pinkLight.withAlpha(0.5));
}

void heartbeat(Canvas& c, const Box& s, double t) {
    cairo_t* cr = c.cr();
    const double cx = s.x + s.w / 2;
    const double cy = s.y + s.h * 0.42;
    glow(c, cx, cy, s.w * 0.6, pinkStrong, 0.55, 0.35, 0.25);
    // Ripples leaving the heart.
    for (int k = 0; k < 2; ++k) {
        // The two ripples are half a loop apart. Each has faded to nothing when p wraps from 1 to
        // 0, so its jump back to the small radius is not seen.
        const double p = wrap01(t + k * 0.5);
        c.circle(cx, cy, 24 + p * 34);
        c.stroke(pinkLight.withAlpha(0.55 * (1 - p)), 2.0);
    }
    // Small hearts rising.
    for (int k = 0; k < 5; ++k) {
        const double p = wrap01(t + k / 5.0);
        const double x = s.x + 12 + k * (s.w - 24) / 4;
        const double y = s.y + s.h - 8 - p * (s.h - 16);
        c.save();
        kit::heart(c, x, y, 8, (k % 2 == 0 ? pinkMid : beamBlue).withAlpha(1.0 - p * 0.7));
        c.restore();
    }
    const double beat = 1.0 + 0.1 * std::sin(2 * kPi * t);
    kit::heart(c, cx, cy, 54 * beat, pinkStrong);
    // Pulse line along the bottom, scrolling left.
    const double base = s.y + s.h - 10;
    const double spike = 44;
    cairo_new_path(cr);
    for (double x = s.x; x <= s.x + s.w; x += 1.0) {
        // One spike pattern spans 44 units and t shifts it by exactly one pattern per loop. The
        // upward peak at u = 0.34 sits about 15 from the left at t = 0 and about 4 at t = 0.25.
        const double u = wrap01((x - s.x) / spike + t);
        double y = base;
        if (u > 0.3 && u < 0.38) {
            y = base - 9 * std::sin((u - 0.3) / 0.08 * kPi);
        } else if (u > 0.4 && u < 0.46) {
            y = base + 4 * std::sin((u - 0.4) / 0.06 * kPi);
        }
        cairo_line_to(cr, x, y);
    }
    // The wide faint stroke keeps the path, so the thin bright one runs along its middle.
    c.stroke(beamBlue.withAlpha(0.4), 3.5, true);
    c.stroke(beamBlue.lighter(0.5), 1.3);
}

void ribbonShow(Canvas& c, const Box& s, double t) {
    cairo_t* cr = c.cr();
    const double cx = s.x + s.w / 2;
    const double cy = s.y + s.h / 2;
    // Rays turning; after the loop they have turned by one pair, so the loop is seamless.
    const int rays = 12;
    // With 12 rays this is 60 degrees per loop. Neighbours are 30 degrees apart and alternate in
    // colour, so a turn of 30 would bring the shapes back with the colours swapped.
    const double turn = t * 2 * kPi * 2 / rays;
    for (int i = 0; i < rays; ++i) {
        const double a0 = turn + i * 2 * kPi / rays;
        // Each ray fills half of its 30 degree slot, leaving 15 degrees of background between
        // rays.
        const double a1 = a0 + kPi / rays;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 200 * std::cos(a0), cy + 200 * std::sin(a0));
        cairo_line_to(cr, cx + 200 * std::cos(a1), cy + 200 * std::sin(a1));
        cairo_close_path(cr);
        c.fillRadial(cx, cy, 0, cx, cy, s.w * 0.6,
                     {{0.0, (i % 2 == 0 ? pinkMid : beamBlue).withAlpha(0.5)},
                      {1.0, (i % 2 == 0 ? pinkMid : beamBlue).withAlpha(0.08)}});
    }
    glow(c, cx, cy, 36, white, 0.35, 0.3, 0.2);
    // Twinkles.
    const double spots[6][2] = {{-66, -22}, {-44, 20}, {52, -24}, {70, 14}, {-20, -30}, {28, 28}};
    for (int k = 0; k < 6; ++k) {
        const double p = 0.5 + 0.5 * std::sin(2 * kPi * (t + k / 6.0));
        sparkle(c, cx + spots[k][0], cy + spots[k][1], 2 + 3.5 * p, white.withAlpha(0.4 + 0.6 * p));
    }
    // The awareness ribbon: a loop on top and two crossing tails.
    const double sc = std::min(1.0, s.h / 80.0);
    // Stroking uses up the path, so it is built again for each layer.
    auto ribbonPath = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 12 * sc, cy + 24 * sc);
        cairo_curve_to(cr, cx - 4 * sc, cy + 12 * sc, cx + 9 * sc, cy - 4 * sc, cx + 9 * sc,
                       cy - 14 * sc);
        cairo_curve_to(cr, cx + 9 * sc, cy - 26 * sc, cx - 9 * sc, cy - 26 * sc, cx - 9 * sc,
                       cy - 14 * sc);
        cairo_curve_to(cr, cx - 9 * sc, cy - 4 * sc, cx + 4 * sc, cy + 12 * sc, cx + 12 * sc,
                       cy + 24 * sc);
    };
    ribbonPath();
    // Being 3 wider than the pink stroke on top, this leaves a plum rim of 1.5 on each side.
    c.stroke(plum, 11 * sc + 3);
    ribbonPath();
    c.stroke(pinkStrong, 11 * sc);
    ribbonPath();
    c.save();
    // Cairo fixes path points with the transform in force when they are added, and restoring the
    // state leaves the path alone. The highlight therefore stays shifted up and left although it
    // is stroked after the restore.
    cairo_translate(cr, -1.5 * sc, -1.5 * sc);
    ribbonPath();
    c.restore();
    c.stroke(pinkMid.lighter(0.35), 3.5 * sc);
    // Marquee bulbs along the top and bottom, every other one lit, stepping each frame.
    const int bulbs = static_cast<int>(s.w / 8);
    // Spreads the bulbs over the full width after the count was rounded down: a width of 108 gives
    // 13 bulbs, about 8.3 apart.
    const double step = s.w / bulbs;
    // Four steps per loop. The number must be even, or lit and unlit bulbs would swap where the
    // loop restarts.
    const int shift = static_cast<int>(std::lround(t * 4));
    for (int i = 0; i < bulbs; ++i) {
        const bool lit = (i + shift) % 2 == 0;
        for (double y : {s.y + 3.5, s.y + s.h - 3.5}) {
            c.circle(s.x + (i + 0.5) * step, y, 1.5);
            c.fill(lit ? flameHot.lighter(0.5) : plum.lighter(0.25));
        }
    }
}

}  // namespace

void paintVideoScreen(Canvas& c, ScreenShow show, int frame, int frameCount) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    const double h = c.height();
    // The last frame stops one step short of t = 1, which would repeat frame 0: with 8 frames, t
    // runs from 0 to 0.875. A frame count of zero gives a still picture at t = 0.
    const double t = frameCount > 0 ? static_cast<double>(frame) / frameCount : 0.0;
    const double legH = 15;
    const Box bezel{2, 2, w - 4, h - legH - 2};

    // Legs and feet standing on the bottom edge.
    for (double lx : {w * 0.24, w * 0.76}) {
        // The legs start 4 above the bezel's lower edge and are painted first, so the bezel hides
        // their tops.
        c.roundedRect(lx - 3, bezel.y + bezel.h - 4, 6, h - bezel.y - bezel.h + 1, 1.5);
        c.fillLinear(lx - 3, 0, lx + 3, 0, {{0.0, steel.lighter(0.3)}, {1.0, steel.darker(0.35)}},
                     true);
        c.outline();
        c.roundedRect(lx - 9, h - 5, 18, 4, 2);
        c.fillLinear(0, h - 5, 0, h - 1, {{0.0, steel}, {1.0, steel.darker(0.4)}}, true);
        c.outline();
    }

    // Bezel.
    c.roundedRect(bezel.x, bezel.y, bezel.w, bezel.h, 6);
    c.fillLinear(0, bezel.y, 0, bezel.y + bezel.h,
                 {{0.0, plum.lighter(0.28)}, {0.5, plum.lighter(0.08)}, {1.0, plum.darker(0.35)}},
                 true);
    c.outline();
    c.roundedRect(bezel.x + 3, bezel.y + 1.8, bezel.w * 0.5, 2.2, 1.1);
    c.fill(white.withAlpha(0.22));

    // Screen.
    const Box s{bezel.x + 6, bezel.y + 6, bezel.w - 12, bezel.h - 12};
    c.roundedRect(s.x, s.y, s.w, s.h, 3);
    c.save();
    // The clip holds until the restore after the glare and keeps the shows, scan lines and glare
    // inside the rounded glass. The path is preserved because the background fill below uses it.
    cairo_clip_preserve(cr);
    c.fillLinear(0, s.y, 0, s.y + s.h, {{0.0, hall}, {1.0, stagePurple}});
    switch (show) {
        case ScreenShow::Equaliser:
            equaliser(c, s, t);
            break;
        case ScreenShow::Heartbeat:
            heartbeat(c, s, t);
            break;
        case ScreenShow::Ribbon:
            ribbonShow(c, s, t);
            break;
    }
    // Scan lines and a glare across the glass.
    for (double y = s.y + 1; y < s.y + s.h; y += 2.5) {
        cairo_rectangle(cr, s.x, y, s.w, 0.8);
        c.fill(hall.withAlpha(0.18));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, s.x, s.y);
    cairo_line_to(cr, s.x + s.w * 0.42, s.y);
    cairo_line_to(cr, s.x + s.w * 0.18, s.y + s.h);
    cairo_line_to(cr, s.x, s.y + s.h);
    cairo_close_path(cr);
    c.fillLinear(s.x, s.y, s.x + s.w * 0.4, s.y + s.h * 0.6,
                 {{0.0, white.withAlpha(0.16)}, {1.0, white.withAlpha(0.02)}});
    c.restore();
    // Drawn after the clip is lifted so that the full width of the rim shows, not just its inner
    // half.
    c.roundedRect(s.x, s.y, s.w, s.h, 3);
    c.stroke(hall, 1.2);
    // Power light.
    c.circle(bezel.x + bezel.w - 7, bezel.y + bezel.h - 3, 1.2);
    c.fill(pinkMid.lighter(0.3));
}

}  // namespace assetgen::art::run
