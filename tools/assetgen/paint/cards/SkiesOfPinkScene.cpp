#include "../Kit.h"
#include "CardPieces.h"
#include "CardScenes.h"

namespace assetgen::art::cards {

using namespace palette;

namespace {

/// A strip of round cloud bumps along the top (hanging) or bottom (rising) edge of the
/// window, like the run's ceiling and floor.
void cloudBank(Canvas& c, double w, double edgeY, double bump, bool hanging, Color shade) {
    cairo_t* cr = c.cr();
    auto path = [&] {
        cairo_new_path(cr);
        const double dir = hanging ? 1.0 : -1.0;
        std::uint32_t seed = hanging ? 0x51F15EEDu : 0x2545F491u;
        for (double x = -bump * 0.2; x < w + bump; x += bump * 1.3) {
            const double r = bump * (0.7 + 0.45 * nextUnit(seed));
            c.circle(x, edgeY + dir * (0.2 * r), r);
        }
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, -2, hanging ? edgeY - 20 : edgeY, w + 4, 20);
    };
    path();
    c.stroke(plum, 3.0);
    path();
    // Lit from above: white on top, the shade underneath.
    const double top = hanging ? edgeY : edgeY - bump * 1.4;
    const double bottom = hanging ? edgeY + bump * 1.4 : edgeY;
    c.fillLinear(0, top, 0, bottom, {{0.0, white}, {0.5, white}, {1.0, shade}});
}

}  // namespace

void skiesOfPinkScene(Canvas& c, double w, double h) {
    // A deeper pink than the other previews: this is the pink run.
    cairo_new_path(c.cr());
    cairo_rectangle(c.cr(), 0, 0, w, h);
    c.fillLinear(0, 0, 0, h,
                 {{0.0, pinkMid.mix(pinkLight, 0.55)},
                  {0.55, pinkLight.mix(white, 0.45)},
                  {1.0, skyHorizon}});
    c.circle(92, 24, 30);
    c.fillRadial(92, 24, 0, 92, 24, 30, {{0.0, white.withAlpha(0.8)}, {1.0, white.withAlpha(0.0)}});
    // Far clouds, pale and unlined, give depth.
    c.ellipse(26, 44, 20, 5);
    c.ellipse(38, 41, 11, 5);
    c.fill(white.withAlpha(0.6));
    c.ellipse(100, 46, 16, 4.5);
    c.fill(white.withAlpha(0.6));

    puffCloud(c, 95, 47, 30, 14, white, pinkLight.mix(white, 0.4));

    // A rising trail of orbs, the way the run lays them out.
    const double orbs[][2] = {{12, 48}, {27, 40}, {43, 34}, {59, 31}, {75, 31}};
    for (const auto& o : orbs) {
        kit::orb(c, o[0], o[1], 5.5);
    }
    kit::heart(c, 104, 21, 12, pinkStrong);
    sparkle(c, 52, 20, 2.8, white);
    sparkle(c, 86, 56, 2.2, white);
    sparkle(c, 20, 26, 2.0, white);

    cloudBank(c, w, -5, 12, true, pinkLight.mix(white, 0.15));
    cloudBank(c, w, h + 5, 13, false, pinkLight.mix(white, 0.2));
}

}  // namespace assetgen::art::cards
