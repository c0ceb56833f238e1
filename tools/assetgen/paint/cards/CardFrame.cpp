#include "CardFrame.h"

#include "CardPieces.h"

namespace assetgen::art::cards {

using namespace palette;

namespace {

constexpr double kWindowInset = 6.0;
constexpr double kWindowRadius = 8.0;

void paintPlate(Canvas& c, const kit::Rect& p) {
    c.roundedRect(p.x + 0.5, p.y + 1.5, p.w, p.h, 6.0);
    c.fill(plum.withAlpha(0.3));
    c.roundedRect(p.x, p.y, p.w, p.h, 6.0);
    c.fillLinear(0, p.y, 0, p.y + p.h,
                 {{0.0, pinkDeep.lighter(0.1)}, {0.5, pinkDeep}, {1.0, pinkDeep.darker(0.18)}},
                 true);
    c.outline();
    // Kept faint: the price is written in white across the plate.
    c.roundedRect(p.x + 3, p.y + 2, p.w - 6, 4, 2);
    c.fill(white.withAlpha(0.16));
}

}  // namespace

void paintCard(Canvas& c, const CardLayout& layout, const ScenePainter& scene) {
    kit::panel(c, kit::Rect{0, 0, c.width(), c.height()}, 12.0);

    const kit::Rect win{kWindowInset, kWindowInset, c.width() - 2 * kWindowInset,
                        layout.previewBottom - kWindowInset - 2.0};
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
    c.fillLinear(0, win.y, 0, win.y + 5, {{0.0, plum.withAlpha(0.22)}, {1.0, plum.withAlpha(0.0)}});
    c.restore();
    c.roundedRect(win.x, win.y, win.w, win.h, kWindowRadius);
    c.outline();

    paintPlate(c, layout.plate);

    // The house accent: a small awareness ribbon at the calm right end of the price row.
    const kit::Rect& p = layout.plate;
    ribbon(c, c.width() - 16.0, p.y + 1.0, p.h - 1.0);
}

}  // namespace assetgen::art::cards
