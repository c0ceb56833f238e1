/*
 * Paints the scenery of an island: two hanging canopy strips, a shore strip, a mountain and a
 * volcano. The strips take a period from the canvas width, build their edges from waves that fit
 * it a whole number of times, and repeat loose shapes at the wrap offsets so that both ends join.
 * The two hills instead redraw one silhouette for filling, clipping and outlining. Random details
 * come from a generator seeded with a fixed text in each picture, so the order of the draws is
 * part of the result. Later shapes cover earlier ones, which makes the order of painting matter as
 * well.
 */
#include "IslandArt.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "Frond.h"
#include "Rng.h"
#include "RunShapes.h"

namespace assetgen::art::run {

using namespace palette;

namespace {

/// Fronds of palm crowns spaced evenly over one period: each crown spreads `perCrown`
/// fronds to both sides, drooping, none of them reaching below `maxTipY`.
std::vector<Frond> crownFronds(Rng& rng, double period, int crowns, int perCrown, double y,
                               double lenMin, double lenMax, double droop, double width,
                               double phase, double maxTipY) {
    std::vector<Frond> fronds;
    const double step = period / crowns;
    for (int i = 0; i < crowns; ++i) {
        // A phase of 0.5 puts the crowns halfway between those of a row with phase 0. The jitter
        // moves a crown by at most 15 % of the spacing, so neighbours keep their order.
        const double x = (i + phase + rng.range(-0.15, 0.15)) * step;
        for (int k = 0; k < perCrown; ++k) {
            // Spread from low to the left, through down, to low to the right.
            const double u = (k + 0.5) / perCrown;
            // With three fronds u is 1/6, 1/2 and 5/6, giving about 150, 90 and 30 degrees before
            // the jitter. The initialiser below squeezes these towards straight down, to about
            // 137, 90 and 43.
            const double angle = kPi * (1 - u) + rng.range(-0.12, 0.12);
            const double sag = droop * (0.6 + 0.4 * std::sin(kPi * u));
            // Braces evaluate their values from left to right, so the random draws for height,
            // length and width keep a fixed order. Moving them into an ordinary call's arguments
            // would lose that guarantee.
            Frond f{x,
                    y + rng.range(-1, 1),
                    angle * 0.78 + kPi * 0.11,
                    rng.range(lenMin, lenMax),
                    sag,
                    width * rng.range(0.85, 1.1)};
            // This must match the end point that ribAt computes, or the limit would be applied to
            // a different tip.
            const double tipY = f.y + std::sin(f.angle) * f.length + f.droop;
            if (tipY > maxTipY) {
                // Scaling length and droop together puts the tip exactly on the limit without
                // changing the direction. From y 0 with a tip at 25 and a limit of 17.5, both are
                // multiplied by 0.7. The crown's y has to lie above maxTipY for the factor to be
                // positive.
                const double shrink = (maxTipY - f.y) / (tipY - f.y);
                f.length *= shrink;
                f.droop *= shrink;
            }
            fronds.push_back(f);
        }
    }
    return fronds;
}

/// A point on the frond's rib at s in [0, 1] (a quadratic curve), and its unit tangent.
void ribAt(const Frond& f, double dx, double s, double& px, double& py, double& tx, double& ty) {
    const double x0 = f.x + dx;
    const double y0 = f.y;
    const double x2 = x0 + std::cos(f.angle) * f.length;
    const double y2 = y0 + std::sin(f.angle) * f.length + f.droop;
    // The middle control point stays on the straight line without the droop, so the rib leaves the
    // stem along the angle and bends down only towards its tip.
    const double x1 = x0 + std::cos(f.angle) * f.length * 0.55;
    const double y1 = y0 + std::sin(f.angle) * f.length * 0.55;
    const double m = 1 - s;
    px = m * m * x0 + 2 * m * s * x1 + s * s * x2;
    py = m * m * y0 + 2 * m * s * y1 + s * s * y2;
    // The derivative of the quadratic curve. The division below needs it to be nonzero, so a frond
    // must have a length.
    tx = 2 * m * (x1 - x0) + 2 * s * (x2 - x1);
    ty = 2 * m * (y1 - y0) + 2 * s * (y2 - y1);
    const double len = std::hypot(tx, ty);
    tx /= len;
    ty /= len;
}

/// The outline of a frond: rounded leaflets along both sides of the rib, leaning to the tip.
void addFrondPath(Canvas& c, const Frond& f, double dx) {
    cairo_t* cr = c.cr();
    const int leaflets = 5;
    auto halfWidth = [&](double s) {
        // The root keeps the frond broad near its ends: at s = 0.1 it still has about 56 % of the
        // half width. Clamping matters because the last leaflet asks for s = 1.05, where the sine
        // is negative and its root would be NaN.
        return f.width / 2 * std::pow(std::sin(kPi * std::clamp(s, 0.0, 1.0)), 0.5);
    };
    // The point at rib position s, wFactor × half width out on `side`.
    auto at = [&](double s, double wFactor, int side, double& x, double& y) {
        double px = 0;
        double py = 0;
        double tx = 0;
        double ty = 0;
        ribAt(f, dx, std::clamp(s, 0.0, 1.0), px, py, tx, ty);
        // The sign of side picks the direction along the normal (-ty, tx). For a frond pointing
        // right, side 1 is below the rib, since y grows downwards.
        const double hw = halfWidth(s) * wFactor * side;
        x = px - ty * hw;
        y = py + tx * hw;
    };
    double x = 0;
    double y = 0;
    at(0, 0, 1, x, y);
    cairo_move_to(cr, x, y);
    const double d = 1.0 / leaflets;
    // Side 1 runs from stem to tip and side -1 comes back from tip to stem, so both edges form one
    // closed outline. This is why k counts down on the second side.
    for (int side : {1, -1}) {
        for (int i = 0; i < leaflets; ++i) {
            const int k = side == 1 ? i : leaflets - 1 - i;
            const double s0 = k * d;
            const double s1 = (k + 1) * d;
            double ax = 0;
            double ay = 0;
            double bx = 0;
            double by = 0;
            double ex = 0;
            double ey = 0;
            if (side == 1) {
                // One cubic makes one leaflet. The first has its controls at s = 0.07 and 0.25 but
                // ends at 0.2, so the curve overshoots and turns back into the notch, which makes
                // the leaflet lean towards the tip. Notches lie at 0.35 of the half width, and the
                // last leaflet closes on the rib itself.
                at(s0 + d * 0.35, 1.35, side, ax, ay);
                at(s1 + d * 0.25, 1.25, side, bx, by);
                at(s1, k + 1 == leaflets ? 0.0 : 0.35, side, ex, ey);
            } else {
                // The same control points in reverse order, as this side is walked backwards.
                // Changing a factor on one side only would make the frond lopsided.
                at(s1 + d * 0.25, 1.25, side, ax, ay);
                at(s0 + d * 0.35, 1.35, side, bx, by);
                at(s0, k == 0 ? 0.0 : 0.35, side, ex, ey);
            }
            cairo_curve_to(cr, ax, ay, bx, by, ex, ey);
        }
    }
    cairo_close_path(cr);
}

/// Paints fronds with a vertical gradient, a darker rib and the given outline.
void paintFronds(Canvas& c, const std::vector<Frond>& fronds, double period, Color top,
                 Color bottom, double gradBottom, Color line, double lineWidth = 1.2) {
    cairo_t* cr = c.cr();
    // Frond by frond, each with its copies, so overlaps stack the same way at both edges.
    for (const Frond& f : fronds) {
        for (double dx : wrapOffsets(period)) {
            cairo_new_path(cr);
            addFrondPath(c, f, dx);
            c.fillLinear(0, 0, 0, gradBottom, {{0.0, top}, {1.0, bottom}}, true);
            c.stroke(line, lineWidth);
            cairo_new_path(cr);
            // Thirteen points along the first 85 % of the rib, so the dark line stops short of the
            // tip. On the empty path the first cairo_line_to acts as a move.
            for (int i = 0; i <= 12; ++i) {
                double px = 0;
                double py = 0;
                double tx = 0;
                double ty = 0;
                ribAt(f, dx, i / 12.0 * 0.85, px, py, tx, ty);
                cairo_line_to(cr, px, py);
            }
            c.stroke(bottom.darker(0.35).withAlpha(0.85), 0.8);
        }
    }
}

/// A y(x) that repeats every `period`: two sine waves with whole numbers of cycles.
double periodicWave(double x, double period, double base, double a1, int k1, double a2, int k2,
                    double phase) {
    // One period is a full turn of u, so k1 and k2 must be whole numbers or the ends will not
    // meet. The result stays within |a1| + |a2| of base: for 3, 0.8 and 0.5 that is 1.7 to 4.3.
    const double u = 2 * kPi * x / period;
    return base + a1 * std::sin(k1 * u) + a2 * std::sin(k2 * u + phase);
}

// Replaces the current path with the closed area between the wave and the level line at bottom.
// That line may lie on either side of the wave: the canopies pass -10 to fill upwards, the shore
// passes a value below the picture to fill downwards.
void wavePath(Canvas& c, double period, double x0, double x1, double bottom, double base, double a1,
              int k1, double a2, int k2, double phase) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, x0, bottom);
    // One sample per point; the small tolerance keeps the last sample at x1 from being lost to
    // rounding.
    for (double x = x0; x <= x1 + 0.01; x += 1.0) {
        cairo_line_to(cr, x, periodicWave(x, period, base, a1, k1, a2, k2, phase));
    }
    cairo_line_to(cr, x1, bottom);
    cairo_close_path(cr);
}

/// A small palm tree: a curved trunk from its foot (x, y), `height` tall, leaning right, and
/// a crown of four fronds.
void palmTree(Canvas& c, double x, double y, double height) {
    cairo_t* cr = c.cr();
    const double topX = x + height * 0.28;
    const double topY = y - height;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + height * 0.02, y - height * 0.5, topX - height * 0.1,
                   topY + height * 0.2, topX, topY);
    // The wider dark stroke goes first and its path is kept for the trunk colour, leaving a 0.9
    // point outline on each side. At height 26 the widths are 4.92 and 3.12.
    c.stroke(plum, height * 0.12 + 1.8, true);
    c.stroke(rock.lighter(0.15), height * 0.12);
    const double len = height * 0.6;
    // The first and last fronds set off slightly above the horizontal and are the longest; the two
    // between them point down and are shorter, so the crown opens like an umbrella.
    const std::vector<Frond> crown{
        {topX, topY, kPi * 1.02, len, len * 0.4, len * 0.5},
        {topX, topY, kPi * 0.75, len * 0.75, len * 0.3, len * 0.45},
        {topX, topY, kPi * 0.22, len * 0.8, len * 0.3, len * 0.45},
        {topX, topY, -kPi * 0.04, len, len * 0.4, len * 0.5},
    };
    paintFronds(c, crown, 0, palm.lighter(0.45), palm, topY + len * 0.6, plum, 1.0);
    // Drawn after the fronds, so these two cover the spot where the ribs meet.
    for (double ox : {-1.6, 1.6}) {
        c.circle(topX + ox, topY + 1.8, 1.6);
        c.fill(rock.darker(0.2), true);
        c.stroke(plum, 0.8);
    }
}

}  // namespace

void paintCanopyNear(Canvas& c) {
    const double period = stripPeriod(c.width());
    Rng rng("islandLife_topCloud1");
    // Both rows are drawn from the generator before anything is painted, back row first. Swapping
    // the two lines would change every frond.
    const auto back = crownFronds(rng, period, 10, 3, 0, 20, 25, 7, 7.5, 0.0, 17.5);
    const auto front = crownFronds(rng, period, 10, 3, -1, 19, 24, 7, 8, 0.5, 17.5);
    // Leafy band along the top edge that the fronds hang from.
    wavePath(c, period, -2, c.width() + 2, -10, 3, 0.8, 23, 0.5, 41, 0.7);
    c.fill(palm.darker(0.45), true);
    // The area closes 10 points above the picture and 2 points beyond each side, so just the wavy
    // lower edge of this outline is visible.
    c.outline();
    paintFronds(c, back, period, palm.darker(0.15), palm.darker(0.4), 18, plum);
    // Coconuts under the crowns of the front row.
    for (int i = 0; i < 9; i += 3) {
        const double x = (i + 0.5) * period / 9;
        for (const auto& [ox, oy] :
             {std::pair{-3.0, 3.5}, std::pair{3.0, 3.8}, std::pair{0.0, 6.3}}) {
            for (double dx : wrapOffsets(period)) {
                c.circle(x + dx + ox, oy, 3.0);
                // The gradient centres move with dx too, otherwise the wrapped copies would be
                // shaded differently from the originals.
                c.fillRadial(x + dx + ox - 1, oy - 1.2, 0.3, x + dx + ox, oy, 3.0,
                             {{0.0, rock.lighter(0.3)}, {1.0, rock.darker(0.25)}}, true);
                c.stroke(plum, 1.2);
            }
        }
    }
    paintFronds(c, front, period, palm.lighter(0.3), palm.darker(0.05), 18, plum);
}

void paintCanopyFar(Canvas& c) {
    const double period = stripPeriod(c.width());
    Rng rng("islandLife_topCloud2");
    // Mixing in sea colour and lightening makes this layer paler than the near canopy, and the
    // translucent outlines below soften it further.
    const Color leaf = palm.mix(sea, 0.35).lighter(0.3);
    wavePath(c, period, -2, c.width() + 2, -10, 5, 1.0, 17, 0.6, 37, 1.9);
    c.fill(leaf.darker(0.25), true);
    c.stroke(plum.withAlpha(0.45), 1.5);
    // Tips are held at 29.5, just inside the 30 points over which the gradient runs.
    paintFronds(c, crownFronds(rng, period, 11, 3, 2, 28, 34, 13, 9.5, 0.25, 29.5), period,
                leaf.lighter(0.15), leaf.darker(0.12), 30, plum.withAlpha(0.45));
}

void paintShore(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    const double period = stripPeriod(w);
    cairo_t* cr = c.cr();
    // Sea, its wavy top edge outlined.
    wavePath(c, period, -2, w + 2, h + 2, 7, 1.4, 13, 0.7, 31, 0.4);
    c.fillLinear(0, 4, 0, 30, {{0.0, sea.lighter(0.35)}, {0.5, sea}, {1.0, sea.darker(0.25)}},
                 true);
    c.outline();
    // Glints on the water.
    Rng rng("islandLife_bottomCloud");
    // One glint per slot of period / 26. A jitter of at most 0.3 slots leaves neighbouring centres
    // at least 0.4 slots apart. Values are drawn before the wrap loop so that the copies of a
    // glint are identical.
    for (int i = 0; i < 26; ++i) {
        const double x = (i + rng.range(-0.3, 0.3)) * period / 26;
        const double y = rng.range(12, 20);
        const double len = rng.range(4, 8);
        for (double dx : wrapOffsets(period)) {
            cairo_new_path(cr);
            cairo_move_to(cr, x + dx - len / 2, y);
            cairo_curve_to(cr, x + dx - len / 4, y - 1.4, x + dx + len / 4, y - 1.4,
                           x + dx + len / 2, y);
            c.stroke(white.withAlpha(0.7), 1.1);
        }
    }
    // Sand.
    wavePath(c, period, -2, w + 2, h + 2, 28, 1.0, 9, 0.6, 23, 2.2);
    c.fillLinear(0, 25, 0, h, {{0.0, sand.lighter(0.25)}, {0.6, sand}, {1.0, sand.darker(0.12)}},
                 true);
    c.outline();
    // Wet sand just above the waterline.
    for (double dx : wrapOffsets(period)) {
        cairo_new_path(cr);
        for (double x = -2; x <= w + 2.01; x += 1.0) {
            // These wave values repeat those of the sand edge above and of the foam below. All
            // three must be changed together or the wet band and the foam will leave the edge.
            cairo_line_to(cr, x + dx, periodicWave(x, period, 28, 1.0, 9, 0.6, 23, 2.2) + 0.8);
        }
        // Walks back along a second wave to close the band. The upper edge stays between 27.2 and
        // 30.4 and the lower one between 30.5 and 34.5, so the two cannot cross. Larger amplitudes
        // would need a wider gap between the bases.
        for (double x = w + 2; x >= -2.01; x -= 1.0) {
            cairo_line_to(cr, x + dx, periodicWave(x, period, 31.5, 1.2, 11, 0.8, 19, 0.3) + 1.0);
        }
        cairo_close_path(cr);
        c.fill(sand.darker(0.1).mix(sea, 0.08));
    }
    // Surf where the sea meets the sand: foam in clusters, big bubbles among small ones.
    std::vector<Puff> foam;
    const int bubbles = 72;
    for (int i = 0; i < bubbles; ++i) {
        const double x = (i + rng.range(-0.3, 0.3)) * period / bubbles;
        // Runs from 0 to 1 in seven whole cycles per period, so the clusters also match at the
        // seam. It lifts the bubbles and enlarges them: radii are 1.8 to 2.8 at 0 and 2.3 to 4.8
        // at 1.
        const double swell = 0.5 + 0.5 * std::sin(2 * kPi * 7 * x / period);
        foam.push_back({x,
                        periodicWave(x, period, 28, 1.0, 9, 0.6, 23, 2.2) - 0.8 - swell * 1.2 +
                            rng.range(-0.6, 0.6),
                        rng.range(1.8, 2.8) + swell * rng.range(0.5, 2.0), false});
    }
    CloudStyle surf;
    surf.lightTop = white;
    surf.lightBottom = white.mix(skyBlueHint, 0.3);
    surf.gradTop = 22;
    surf.gradBottom = 32;
    surf.shade = skyBlueHint.mix(sea, 0.25);
    surf.lightDx = -0.6;
    surf.lightDy = -0.9;
    surf.lightShrink = 0.3;
    surf.gloss = white.withAlpha(0);
    // The period goes along with the style, so the foam needs no wrap loop here, unlike the shapes
    // drawn directly.
    surf.period = period;
    paintCloud(c, foam, {}, surf);
    // Pebbles, shells and a starfish in the sand.
    for (int i = 0; i < 34; ++i) {
        const double x = rng.range(0, period);
        // The lower limit of 34 keeps pebble centres below the foam line, and the range needs a
        // picture more than 36 points high.
        const double y = rng.range(34, h - 2);
        const double r = rng.range(0.6, 1.2);
        for (double dx : wrapOffsets(period)) {
            c.ellipse(x + dx, y, r * 1.4, r);
            c.fill(sand.darker(0.22));
        }
    }
    for (double dx : wrapOffsets(period)) {
        for (double x : {52.0, 214.0, 340.0}) {
            const double y = 38;
            // A small scallop shell: a fan with ribs.
            cairo_new_path(cr);
            cairo_move_to(cr, x + dx, y + 2.5);
            // The arc starts from the current point at the hinge, so cairo adds the straight side
            // of the fan. Angles between pi and 2 pi lie above the hinge because y grows
            // downwards.
            cairo_arc(cr, x + dx, y + 2.5, 4, kPi * 1.05, kPi * 1.95);
            cairo_close_path(cr);
            c.fillLinear(0, y - 2, 0, y + 3, {{0.0, pinkLight.lighter(0.3)}, {1.0, pinkMid}}, true);
            c.stroke(plum, 1.1);
            // Multiples of pi, with 1.5 pointing straight up. The ribs end at 3.2, inside the
            // fan's radius of 4.
            for (double a : {1.3, 1.5, 1.7}) {
                cairo_new_path(cr);
                cairo_move_to(cr, x + dx, y + 2.5);
                cairo_line_to(cr, x + dx + 3.2 * std::cos(a * kPi),
                              y + 2.5 + 3.2 * std::sin(a * kPi));
                c.stroke(pinkDeep.withAlpha(0.6), 0.6);
            }
        }
        // Starfish.
        const double sx = 130 + dx;
        const double sy = 38.5;
        cairo_new_path(cr);
        for (int k = 0; k < 10; ++k) {
            // Ten corners 36 degrees apart alternate between radius 5 and 2.1, giving five arms.
            // The added 0.2 radians tilts the star.
            const double a = -kPi / 2 + k * kPi / 5 + 0.2;
            const double r = k % 2 == 0 ? 5.0 : 2.1;
            cairo_line_to(cr, sx + r * std::cos(a), sy + r * std::sin(a));
        }
        cairo_close_path(cr);
        c.fillRadial(sx - 1, sy - 1, 0.5, sx, sy, 5, {{0.0, lava.lighter(0.35)}, {1.0, lava}},
                     true);
        c.stroke(plum, 1.1);
    }
}

void paintMountain(Canvas& c) {
    cairo_t* cr = c.cr();
    const double h = c.height();
    // The silhouette is rebuilt whenever it is needed, because clipping and stroking use the path
    // up. Its foot lies 8 points below the picture, which keeps the bottom outline out of sight.
    auto body = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, -6, h + 8);
        cairo_curve_to(cr, 10, 122, 30, 98, 50, 80);
        cairo_curve_to(cr, 58, 72, 63, 63, 72, 63);
        cairo_curve_to(cr, 84, 63, 92, 54, 104, 34);
        cairo_curve_to(cr, 112, 20, 119, 9, 128, 9);
        cairo_curve_to(cr, 137, 9, 144, 21, 152, 36);
        cairo_curve_to(cr, 172, 72, 196, 112, 226, h + 8);
        cairo_close_path(cr);
    };
    body();
    c.fillLinear(60, 10, 175, 150, {{0.0, palm.lighter(0.3)}, {0.5, palm}, {1.0, palm.darker(0.3)}},
                 true);
    c.save();
    cairo_clip(cr);
    // Rocky top.
    cairo_new_path(cr);
    // Starts above the summit and reaches past both slopes; the clip trims it to the mountain, so
    // only the wavy lower edge needs careful placing.
    cairo_move_to(cr, 88, 0);
    cairo_line_to(cr, 172, 0);
    cairo_line_to(cr, 172, 50);
    cairo_curve_to(cr, 163, 44, 156, 54, 148, 46);
    cairo_curve_to(cr, 140, 39, 133, 52, 124, 43);
    cairo_curve_to(cr, 116, 36, 109, 49, 99, 41);
    cairo_line_to(cr, 88, 44);
    cairo_close_path(cr);
    c.fillLinear(100, 8, 150, 50, {{0.0, rock.lighter(0.35)}, {1.0, rock.darker(0.1)}}, true);
    c.stroke(plum.withAlpha(0.8), 1.2);
    // Gullies down the slopes.
    for (const auto& [x0, y0, x1, y1] :
         {std::tuple{112.0, 50.0, 98.0, 100.0}, std::tuple{140.0, 54.0, 150.0, 96.0},
          std::tuple{70.0, 78.0, 58.0, 110.0}, std::tuple{160.0, 86.0, 176.0, 126.0}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        // The control points sit at one and two thirds of the height, for example 66.7 and 83.3
        // between 50 and 100, with small sideways shifts that bend the line.
        cairo_curve_to(cr, x0 - 2, (y0 * 2 + y1) / 3, x1 + 3, (y0 + y1 * 2) / 3, x1, y1);
        c.stroke(palm.darker(0.35).withAlpha(0.55), 1.2);
    }
    // Shade on the side away from the light.
    cairo_new_path(cr);
    cairo_move_to(cr, 128, 8);
    cairo_curve_to(cr, 138, 48, 130, 100, 150, h + 10);
    cairo_line_to(cr, 230, h + 10);
    cairo_line_to(cr, 230, 0);
    cairo_close_path(cr);
    c.fill(plum.withAlpha(0.2));
    // Lit rim along the left ridges.
    cairo_new_path(cr);
    // Follows the ridge about a point inside it: the summit is at y 9 and this line at 10. Its 3.5
    // point stroke would spill over the edge without the clip.
    cairo_move_to(cr, 16, 118);
    cairo_curve_to(cr, 30, 98, 44, 86, 52, 78);
    cairo_curve_to(cr, 60, 70, 64, 64, 72, 64);
    cairo_curve_to(cr, 84, 64, 92, 55, 104, 35);
    cairo_curve_to(cr, 112, 21, 119, 10, 128, 10);
    c.stroke(white.withAlpha(0.35), 3.5);
    // Forest along the foot.
    std::vector<Puff> trees;
    Rng rng("mountain1");
    for (int i = 0; i < 13; ++i) {
        // Centres run from 8 to 206 in steps of 16.5, each moved by at most 3, so the trees stay
        // in order from left to right.
        const double x = 8 + i * 16.5 + rng.range(-3, 3);
        trees.push_back({x, h - rng.range(4, 12), rng.range(8, 12), i % 2 == 0});
    }
    c.restore();
    CloudStyle forest;
    forest.lightTop = palm.lighter(0.15);
    forest.lightBottom = palm.darker(0.15);
    forest.gradTop = h - 26;
    forest.gradBottom = h;
    forest.shade = palm.darker(0.4);
    forest.gloss = white.withAlpha(0.35);
    c.save();
    body();
    cairo_clip(cr);
    paintCloud(c, trees, {{0, h - 6, c.width(), 10}}, forest);
    c.restore();
    // Outlined after the clip is lifted, since a clip on the silhouette would cut away the outer
    // part of the line. It also has to follow the forest, which would otherwise cover it.
    body();
    c.outline();
    // The palms come last and unclipped because their crowns rise above the ridge: the taller
    // trunk goes from y 65 up to 39.
    palmTree(c, 62, 65, 26);
    palmTree(c, 75, 65, 18);
}

void paintVolcano(Canvas& c) {
    cairo_t* cr = c.cr();
    const double h = c.height();
    const double cx = c.width() / 2 - 7;  // the crater, where the smoke rises
    // Glow of the lava above the crater.
    glow(c, cx, 12, 11.5, flameHot, 0.6, 0.35, 0.28);
    // The right side of the rim follows cx while the left slope has fixed positions, so a
    // different canvas width means adjusting both together.
    auto body = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, -6, h + 8);
        cairo_curve_to(cr, 28, 102, 50, 62, 57, 18);
        cairo_curve_to(cr, 58, 13, 61, 11, 65, 11);
        cairo_line_to(cr, cx + 8, 11);
        cairo_curve_to(cr, cx + 12, 11, cx + 14, 13, cx + 15, 18);
        cairo_curve_to(cr, cx + 22, 62, 124, 102, 166, h + 8);
        cairo_close_path(cr);
    };
    body();
    c.fillLinear(40, 10, 125, 110,
                 {{0.0, rock.lighter(0.3)}, {0.55, rock}, {1.0, rock.darker(0.35)}}, true);
    c.save();
    cairo_clip(cr);
    // Ridges.
    for (const auto& [x0, x1] :
         {std::pair{62.0, 30.0}, std::pair{72.0, 66.0}, std::pair{84.0, 118.0}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, 20);
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.2, 50, x1 - (x1 - x0) * 0.1, 80, x1, h + 4);
        c.stroke(rock.darker(0.35).withAlpha(0.6), 1.2);
    }
    // Ledges of old lava, lit along their tops.
    const double ledges[5][3] = {{40, 78, 9}, {58, 52, 7}, {95, 66, 8}, {112, 92, 10}, {28, 98, 8}};
    for (const auto& ledge : ledges) {
        cairo_new_path(cr);
        cairo_move_to(cr, ledge[0] - ledge[2], ledge[1] + 1.5);
        cairo_curve_to(cr, ledge[0] - ledge[2] / 2, ledge[1] - 1, ledge[0] + ledge[2] / 2,
                       ledge[1] - 1, ledge[0] + ledge[2], ledge[1] + 1.5);
        c.stroke(rock.darker(0.4).withAlpha(0.7), 1.3);
        cairo_new_path(cr);
        cairo_move_to(cr, ledge[0] - ledge[2] * 0.7, ledge[1] - 0.6);
        cairo_curve_to(cr, ledge[0] - ledge[2] / 3, ledge[1] - 2.2, ledge[0] + ledge[2] / 3,
                       ledge[1] - 2.2, ledge[0] + ledge[2] * 0.7, ledge[1] - 0.6);
        c.stroke(rock.lighter(0.35).withAlpha(0.6), 0.9);
    }
    // Shade on the right.
    cairo_new_path(cr);
    cairo_move_to(cr, cx + 6, 10);
    cairo_curve_to(cr, cx + 12, 50, 96, 90, 112, h + 10);
    cairo_line_to(cr, 170, h + 10);
    cairo_line_to(cr, 170, 0);
    cairo_close_path(cr);
    c.fill(plum.withAlpha(0.22));
    // Lava running down from the crater: dark edge, hot body, bright core.
    using Points = std::vector<std::pair<double, double>>;
    // A start point followed by groups of three (two control points and an end point).
    auto flow = [&](const Points& pts) {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0].first, pts[0].second);
        // Seven points make two curves and four make one. The list must hold at least the start
        // point, and a last group of fewer than three is ignored.
        for (std::size_t i = 1; i + 2 < pts.size(); i += 3) {
            cairo_curve_to(cr, pts[i].first, pts[i].second, pts[i + 1].first, pts[i + 1].second,
                           pts[i + 2].first, pts[i + 2].second);
        }
    };
    // Both streams are finished in one colour before the next begins, so a dark edge never lies
    // over hot lava. The first stream's widths of 6.0 and 3.8 leave 1.1 points of edge on each
    // side.
    for (int pass = 0; pass < 3; ++pass) {
        const Color col = pass == 0 ? plum : (pass == 1 ? lava : flameHot);
        const double width = pass == 0 ? 6.0 : (pass == 1 ? 3.8 : 1.4);
        flow({{cx - 4, 14},
              {cx - 8, 30},
              {cx - 2, 40},
              {cx - 9, 54},
              {cx - 15, 66},
              {cx - 12, 74},
              {cx - 20, 84}});
        c.stroke(col, width);
        flow({{cx + 5, 14}, {cx + 8, 26}, {cx + 4, 34}, {cx + 12, 46}});
        c.stroke(col, width * 0.85);
    }
    // Lit rim along the left slope.
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 104);
    cairo_curve_to(cr, 32, 90, 50, 60, 57, 20);
    c.stroke(white.withAlpha(0.3), 3.5);
    c.restore();
    // A fringe of jungle around the foot.
    std::vector<Puff> bushes;
    Rng rng("volcano1");
    for (int i = 0; i < 10; ++i) {
        // The ten bushes sit lower and are smaller than the mountain's trees, in keeping with the
        // smaller hill.
        bushes.push_back({6 + i * 16.5 + rng.range(-3, 3), h - rng.range(2, 7), rng.range(6.5, 9.5),
                          i % 2 == 1});
    }
    CloudStyle jungle;
    jungle.lightTop = palm.lighter(0.2);
    jungle.lightBottom = palm.darker(0.1);
    jungle.gradTop = h - 18;
    jungle.gradBottom = h;
    jungle.shade = palm.darker(0.4);
    jungle.gloss = white.withAlpha(0.35);
    c.save();
    body();
    cairo_clip(cr);
    paintCloud(c, bushes, {{0, h - 4, c.width(), 8}}, jungle);
    c.restore();
    body();
    c.outline();
    // Crater mouth: dark rim with lava inside.
    c.ellipse(cx, 12.5, 12.5, 3.6);
    c.fill(rock.darker(0.55), true);
    c.outline();
    c.ellipse(cx, 13.2, 8.5, 2.0);
    c.fillLinear(0, 11, 0, 15.5, {{0.0, flameHot.lighter(0.3)}, {1.0, lava}});
    // The lava lights the inner rim.
    cairo_new_path(cr);
    // The scaling turns a unit arc into part of an ellipse. It is undone before the stroke, while
    // the path stays, so the line keeps an even width instead of being squashed with the arc.
    // Angles from 0.15 to 0.85 pi cover the lower, nearer side.
    cairo_save(cr);
    cairo_translate(cr, cx, 12.5);
    cairo_scale(cr, 11, 3);
    cairo_arc(cr, 0, 0, 1, 0.15 * kPi, 0.85 * kPi);
    cairo_restore(cr);
    c.stroke(flameHot.withAlpha(0.55), 1.0);
}

}  // namespace assetgen::art::run
