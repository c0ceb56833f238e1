/*
 * Paints the island preview as five layers, back to front, each covering parts of the one before.
 * The land shapes run a few points below the horizon so that the sea, drawn later, cuts their feet
 * off in a straight line. Most x positions are fixed numbers suited to the standard card's window,
 * 118 by 71 points on a 128-point-wide card, while the beach and palm hang from the bottom edge
 * through h. Clips set for the slopes and the lava are undone with save and restore, so later
 * layers are not cut.
 */
#include <cmath>
#include <numbers>

#include "CardPieces.h"
#include "CardScenes.h"

namespace assetgen::art::cards {

using namespace palette;

namespace {

constexpr double kHorizon = 47.0;

void islandSky(Canvas& c, double w) {
    cairo_new_path(c.cr());
    // Runs 2 points past the horizon so that no gap can show where the sea begins; the sea covers
    // the overlap.
    cairo_rectangle(c.cr(), 0, 0, w, kHorizon + 2);
    c.fillLinear(0, 0, 0, kHorizon,
                 {{0.0, skyTop.mix(pinkLight, 0.3)}, {0.5, skyHorizon}, {1.0, skyBlueHint}});
    // A low warm sun.
    c.circle(16, 16, 13);
    c.fillRadial(16, 16, 0, 16, 16, 13,
                 {{0.0, Color::hex(0xFFF3C4, 0.9)}, {1.0, Color::hex(0xFFF3C4, 0.0)}});
    c.circle(16, 16, 7);
    c.fillLinear(0, 9, 0, 23, {{0.0, Color::hex(0xFFF59D)}, {1.0, Color::hex(0xFFCC80)}}, true);
    c.stroke(plum, 1.0);
}

void mountain(Canvas& c) {
    cairo_t* cr = c.cr();
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 14, kHorizon + 4);
        cairo_curve_to(cr, 24, 34, 32, 18, 40, 15);
        cairo_curve_to(cr, 43, 14, 45, 14, 48, 17);
        cairo_curve_to(cr, 56, 26, 62, 36, 72, kHorizon + 4);
        cairo_close_path(cr);
    };
    path();
    c.fillLinear(22, 0, 66, 0, {{0.0, rock.lighter(0.3)}, {0.5, rock}, {1.0, rock.darker(0.25)}},
                 true);
    c.outline();
    // Green lower slopes.
    c.save();
    path();
    cairo_clip(cr);
    // The top of this ellipse is at y 41 and the sea starts at 47, so only a low green band stays
    // visible. The clip keeps it within the mountain's sides.
    c.ellipse(43, kHorizon + 6, 34, 12);
    c.fillLinear(0, 36, 0, kHorizon, {{0.0, palm.lighter(0.2)}, {1.0, palm.darker(0.15)}}, true);
    c.stroke(plum, 1.0);
    c.restore();
    // The green covers the inner half of the first outline, so the path is laid and outlined again
    // once the clip is gone.
    path();
    c.outline();
}

void volcano(Canvas& c) {
    cairo_t* cr = c.cr();
    // Smoke first, behind the cone.
    const Color smoke = Color::hex(0xD7C4D0);
    const double puffs[][3] = {{86, 14, 5.0}, {92, 9, 5.5}, {99, 5, 6.0}, {107, 3, 5.0}};
    // All puffs are stroked before any is filled. The fills then hide the lines where puffs
    // overlap, leaving one plume with a 1-point edge; the window's clip trims those that rise
    // above its top.
    for (const auto& p : puffs) {
        c.circle(p[0], p[1], p[2]);
        c.stroke(plum, 2.0);
    }
    for (const auto& p : puffs) {
        c.circle(p[0], p[1], p[2]);
        c.fillLinear(0, p[1] - p[2], 0, p[1] + p[2], {{0.0, white}, {1.0, smoke}});
    }
    auto cone = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 62, kHorizon + 4);
        cairo_curve_to(cr, 70, 40, 76, 28, 80, 21);
        cairo_line_to(cr, 92, 21);
        cairo_curve_to(cr, 96, 28, 104, 40, 116, kHorizon + 4);
        cairo_close_path(cr);
    };
    cone();
    c.fillLinear(70, 0, 110, 0,
                 {{0.0, rock.lighter(0.15)}, {0.5, rock.darker(0.1)}, {1.0, rock.darker(0.35)}},
                 true);
    c.outline();
    // Lava: a glowing crater spilling two tapering flows down the slope.
    c.save();
    cone();
    cairo_clip(cr);
    struct Flow {
        double x0, x1, tipX, tipY, bend;
    };
    // Each flow starts at y 20, just above the rim at 21, and the cone clip trims it there. bend
    // shifts the upper control points, so the left flow leans left and the right one leans right.
    constexpr Flow flows[] = {{80.5, 85.5, 76, 38, -2.5}, {86, 91.5, 93, 44, 2.0}};
    for (const Flow& f : flows) {
        cairo_new_path(cr);
        cairo_move_to(cr, f.x0, 20);
        cairo_curve_to(cr, f.x0 + f.bend, 28, f.tipX - 1.5, f.tipY - 6, f.tipX, f.tipY);
        cairo_curve_to(cr, f.tipX + 2.0, f.tipY - 5, f.x1 + f.bend, 28, f.x1, 20);
        cairo_close_path(cr);
        c.fillLinear(0, 20, 0, f.tipY, {{0.0, flameHot}, {0.6, lava}, {1.0, lava.darker(0.15)}},
                     true);
        c.stroke(plum, 1.0);
    }
    c.restore();
    // Drawn after the clip is lifted because the crater rises 1.8 points above the rim and would
    // lose its top half. It also covers the upper ends of the flows.
    c.ellipse(86, 21, 6, 1.8);
    c.fill(flameHot.lighter(0.35), true);
    c.stroke(plum, 1.0);
    // The glow over the crater.
    c.circle(86, 19, 9);
    c.fillRadial(86, 19, 0, 86, 19, 9,
                 {{0.0, flameHot.withAlpha(0.45)}, {1.0, flameHot.withAlpha(0.0)}});
}

void seaAndWaves(Canvas& c, double w, double h) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, kHorizon, w, h - kHorizon);
    c.fillLinear(0, kHorizon, 0, h, {{0.0, sea.lighter(0.35)}, {0.4, sea}, {1.0, sea.darker(0.2)}});
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kHorizon);
    cairo_line_to(cr, w, kHorizon);
    c.stroke(plum, 1.0);
    // Glints and little wave crests.
    const double crests[][3] = {{70, 55, 5}, {96, 60, 6}, {80, 66, 5}, {108, 52, 4}, {58, 62, 4}};
    for (const auto& k : crests) {
        cairo_new_path(cr);
        // The centre lies 0.6 of the radius below the given y, which puts the arc's ends almost on
        // that y. For {70, 55, 5} the centre is at 58 and the crest tops out at 53.
        cairo_arc(cr, k[0], k[1] + k[2] * 0.6, k[2], std::numbers::pi * 1.2,
                  std::numbers::pi * 1.8);
        c.stroke(white.withAlpha(0.85), 1.2);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 10, kHorizon + 2, 16, 1);
    cairo_rectangle(cr, 100, kHorizon + 3, 10, 1);
    c.fill(white.withAlpha(0.6));
}

void beachAndPalm(Canvas& c, double h) {
    cairo_t* cr = c.cr();
    // The beach: a low sandy island in the foreground, with foam on its shore.
    c.ellipse(30, h + 6, 44, 17);
    // The sand fill covers the inner half of this 4-point stroke, so the foam shows only outside
    // the shore, where the plum outline then takes some of it.
    c.stroke(white.withAlpha(0.9), 4.0, true);
    c.fillLinear(0, h - 11, 0, h, {{0.0, sand.lighter(0.3)}, {1.0, sand.darker(0.12)}}, true);
    c.outline();
    // Trunk, curving up to the right.
    auto trunk = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 19, h - 7);
        cairo_curve_to(cr, 20, h - 20, 24, h - 32, 32, h - 42);
        cairo_line_to(cr, 36, h - 40);
        cairo_curve_to(cr, 29, h - 30, 25, h - 19, 25, h - 7);
        cairo_close_path(cr);
    };
    trunk();
    c.fillLinear(19, 0, 30, 0, {{0.0, Color::hex(0xBC8F6A)}, {1.0, Color::hex(0x8D6E53)}}, true);
    c.outline();
    for (int i = 1; i <= 4; ++i) {
        const double t = i / 5.0;
        const double y = h - 7 - t * 33;
        // The square of t follows the trunk's bend, slow at the foot and faster near the crown.
        // With h = 71 the first ring is at about (22.4, 57.4) and the last at (28.4, 37.6).
        const double x = 22 + t * t * 10;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 2.6, y + 0.5);
        cairo_line_to(cr, x + 2.8, y - 0.8);
        c.stroke(plum.withAlpha(0.55), 0.8);
    }
    // Fronds: six arching leaves from the crown, the far ones first.
    const double cx = 34;
    const double cy = h - 42;
    struct Leaf {
        double tipX, tipY, arch, width;  // tip offset from the crown; arch lifts the middle
    };
    constexpr Leaf leaves[] = {{-15, -9, 5, 5.0}, {16, -10, 5, 5.0}, {-23, 6, 7, 6.0},
                               {24, 7, 7, 6.0},   {-11, 13, 4, 4.5}, {13, 13, 4, 4.5}};
    for (const Leaf& l : leaves) {
        const double len = std::hypot(l.tipX, l.tipY);
        // Unit normal pointing up-ish, to lift the leaf's middle into an arch.
        double nx = -l.tipY / len;
        double ny = l.tipX / len;
        // Leaves to the right get a normal that points down. For the tip (16, -10) it is about
        // (0.53, 0.85) and is flipped to (-0.53, -0.85); unflipped, those leaves would sag while
        // the left ones arch.
        if (ny > 0) {
            nx = -nx;
            ny = -ny;
        }
        const double mx = cx + l.tipX * 0.5 + nx * l.arch;
        const double my = cy + l.tipY * 0.5 + ny * l.arch;
        auto leaf = [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy);
            // The upper edge bulges by the full width and the lower by only 0.4 of it, both
            // measured from the raised middle, so the blade stays above the straight line from
            // crown to tip.
            cairo_curve_to(cr, mx + nx * l.width, my + ny * l.width, mx + nx * l.width,
                           my + ny * l.width, cx + l.tipX, cy + l.tipY);
            cairo_curve_to(cr, mx - nx * l.width * 0.4, my - ny * l.width * 0.4,
                           mx - nx * l.width * 0.4, my - ny * l.width * 0.4, cx, cy);
            cairo_close_path(cr);
        };
        leaf();
        // The gradient is tied to the crown, not to the leaf, so the raised fronds come out
        // lighter than the hanging ones.
        c.fillLinear(cx, cy - 12, cx, cy + 12, {{0.0, palm.lighter(0.3)}, {1.0, palm.darker(0.25)}},
                     true);
        c.outline();
        // The midrib.
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, mx + nx * l.width * 0.3, my + ny * l.width * 0.3, mx, my,
                       cx + l.tipX * 0.9, cy + l.tipY * 0.9);
        c.stroke(palm.darker(0.35), 0.6);
    }
    // Coconuts.
    for (const double dx : {-2.0, 2.2}) {
        // Drawn after the fronds, so the coconuts cover the point where the leaves meet.
        c.circle(cx + dx, cy + 2.5, 2.1);
        c.fill(Color::hex(0x6D4C41), true);
        c.stroke(plum, 1.0);
    }
}

}  // namespace

void islandScene(Canvas& c, double w, double h) {
    // The order sets the depth: the mountain overlaps the volcano's left foot, the sea hides the
    // base of both, and the beach comes last, in front of the water.
    islandSky(c, w);
    volcano(c);
    mountain(c);
    seaAndWaves(c, w, h);
    beachAndPalm(c, h);
}

}  // namespace assetgen::art::cards
