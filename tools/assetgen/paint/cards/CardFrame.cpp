#include "CardFrame.h"

#include "CardPieces.h"

namespace assetgen::art::cards {

using namespace palette;

namespace {

constexpr double kBodyInset = 1.0;
constexpr double kBodyRadius = 12.0;
constexpr double kShadowDrop = 2.5;
constexpr double kRimWidth = 5.0;
constexpr double kWindowInset = 5.0;
constexpr double kWindowRadius = 8.0;

void paintBody(Canvas& c, Color accent) {
    const double w = c.width() - 2 * kBodyInset;
    const double h = c.height() - 2 * kBodyInset - kShadowDrop;
    c.roundedRect(kBodyInset + 0.5, kBodyInset + kShadowDrop, w - 1, h, kBodyRadius);
    c.fill(plum.withAlpha(0.4));
    c.roundedRect(kBodyInset, kBodyInset, w, h, kBodyRadius);
    c.fillLinear(0, 0, 0, h, {{0.0, white}, {0.6, cream}, {1.0, cream.mix(pinkLight, 0.25)}}, true);
    c.save();
    cairo_clip_preserve(c.cr());
    c.stroke(accent, 2 * kRimWidth, true);
    c.restore();
    c.outline();
    // The rim's inner edge, a thin darker line, and a gloss on its upper left.
    c.roundedRect(kBodyInset + kRimWidth, kBodyInset + kRimWidth, w - 2 * kRimWidth,
                  h - 2 * kRimWidth, kBodyRadius - kRimWidth);
    c.stroke(accent.darker(0.3), 0.75);
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, kBodyInset + 2.6, 40);
    cairo_line_to(cr, kBodyInset + 2.6, kBodyRadius + 1);
    cairo_curve_to(cr, kBodyInset + 2.6, kBodyInset + 5, kBodyInset + 5, kBodyInset + 2.6,
                   kBodyRadius + 1, kBodyInset + 2.6);
    cairo_line_to(cr, 46, kBodyInset + 2.6);
    c.stroke(white.withAlpha(0.55), 1.2);
}

void paintWindow(Canvas& c, double bottom, const ScenePainter& scene) {
    const kit::Rect win{kWindowInset, kWindowInset, c.width() - 2 * kWindowInset,
                        bottom - kWindowInset - 2.0};
    cairo_t* cr = c.cr();
    c.save();
    cairo_new_path(cr);
    c.roundedRect(win.x, win.y, win.w, win.h, kWindowRadius);
    cairo_clip(cr);
    c.save();
    cairo_translate(cr, win.x, win.y);
    scene(c, win.w, win.h);
    c.restore();
    // A soft inner shadow under the top edge sets the scene into the frame.
    cairo_new_path(cr);
    cairo_rectangle(cr, win.x, win.y, win.w, 5);
    c.fillLinear(0, win.y, 0, win.y + 5, {{0.0, plum.withAlpha(0.25)}, {1.0, plum.withAlpha(0.0)}});
    c.restore();
    c.roundedRect(win.x, win.y, win.w, win.h, kWindowRadius);
    c.outline();
}

void paintPlate(Canvas& c, const kit::Rect& p) {
    c.roundedRect(p.x + 0.5, p.y + 1.5, p.w, p.h, 6.0);
    c.fill(plum.withAlpha(0.3));
    c.roundedRect(p.x, p.y, p.w, p.h, 6.0);
    c.fillLinear(0, p.y, 0, p.y + p.h,
                 {{0.0, pinkDeep.darker(0.12)},
                  {0.55, pinkDeep.darker(0.3)},
                  {1.0, plum.mix(pinkDeep, 0.35)}},
                 true);
    c.outline();
    // Kept faint: the price is written in white across the plate.
    c.roundedRect(p.x + 3, p.y + 2, p.w - 6, 3.5, 1.75);
    c.fill(white.withAlpha(0.14));
}

void paintNameArea(Canvas& c, const kit::Rect& n, Color accent) {
    // A light wash that fades out before the controls, so no edge shows beside a button.
    c.roundedRect(n.x + 2, n.y, n.w - 4, n.h, 8.0);
    c.fillLinear(0, n.y, 0, n.y + n.h,
                 {{0.0, accent.mix(white, 0.82)},
                  {0.5, accent.mix(white, 0.9).withAlpha(0.6)},
                  {1.0, cream.withAlpha(0.0)}});
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, n.x + 10, n.y - 0.5);
    cairo_line_to(cr, n.x + n.w - 10, n.y - 0.5);
    c.stroke(accent.mix(white, 0.55), 1.0);
}

}  // namespace

void paintCard(Canvas& c, const CardLayout& layout, Color accent, const ScenePainter& scene) {
    paintBody(c, accent);
    paintWindow(c, layout.previewBottom, scene);
    paintNameArea(c, layout.nameArea, accent);
    paintPlate(c, layout.plate);

    // The house mark: a small awareness ribbon at the calm right end of the price row.
    const kit::Rect& p = layout.plate;
    ribbon(c, c.width() - 17.0, p.y + 0.5, p.h);
}

}  // namespace assetgen::art::cards
