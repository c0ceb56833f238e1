// Panels and titles of the popups and the store frame.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "UiPainters.h"
#include "UiParts.h"

namespace assetgen::art::ui {

using namespace palette;

namespace {

constexpr double kPanelRadius = 16.0;
/// The header band of a light panel ends here: its title sits at y 17 and is at most 32
/// high, and the popups put their first row below y 50.
constexpr double kHeaderBottom = 50.0;
/// The message popup's buttons stand on this line (its message block ends here).
constexpr double kMessageBottom = 151.0;

/// Cap height of the bold face, as a share of its em size.
constexpr double kCapHeight = 0.72;
constexpr double kPi = std::numbers::pi;
/// Width of the strong-pink band just inside the outline.
constexpr double kBorder = 4.0;

void bodyPath(Canvas& c) {
    c.roundedRect(1.5, 1.5, c.width() - 3, c.height() - 6, kPanelRadius);
}

/// Paints the drop shadow and the body, then leaves the canvas clipped to the body (saved
/// state: the caller restores once its decorations are in).
void panelBody(Canvas& c, Color top, Color bottom) {
    c.roundedRect(1, 4, c.width() - 2, c.height() - 5, kPanelRadius);
    c.fill(plum.withAlpha(0.5));
    bodyPath(c);
    c.fillLinear(0, 0, 0, c.height(), {{0.0, top}, {1.0, bottom}}, true);
    c.save();
    cairo_clip(c.cr());
}

/// The strong-pink band, lit from the top, inside the plum outline.
void panelBorder(Canvas& c) {
    cairo_t* cr = c.cr();
    const double inset = 1.5 + kBorder / 2;
    c.roundedRect(inset, inset, c.width() - 2 * inset, c.height() - 6 - kBorder,
                  kPanelRadius - kBorder / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.height());
    const Color top = pinkStrong.lighter(0.2);
    const Color bottom = pinkStrong.darker(0.12);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, kBorder);
    cairo_stroke(cr);
    cairo_pattern_destroy(p);
    const double innerInset = 1.5 + kBorder;
    c.roundedRect(innerInset, innerInset, c.width() - 2 * innerInset, c.height() - 6 - 2 * kBorder,
                  kPanelRadius - kBorder);
    c.stroke(plum.withAlpha(0.55), 1.0);
    bodyPath(c);
    c.outline();
}

}  // namespace

void paintMessagePanel(Canvas& c) {
    const double w = c.width();
    panelBody(c, white, cream);
    // The message well: the title bar and the message lie on it (x 20..340, y 17..151, the
    // title bar's width and the message block's height), so the popup's light pink words
    // keep a dark ground; the buttons stand on the white below it.
    const double wellX = 13.0;
    const double wellY = 12.0;
    const double wellW = w - 2 * wellX;
    const double wellH = kMessageBottom + 1.0 - wellY;
    c.roundedRect(wellX, wellY + 1.5, wellW, wellH, 8);
    c.fill(pinkStrong.withAlpha(0.35));
    c.roundedRect(wellX, wellY, wellW, wellH, 8);
    c.fillLinear(0, wellY, 0, wellY + wellH,
                 {{0.0, tone::plumPanelTop}, {1.0, tone::plumPanelBottom}}, true);
    c.save();
    cairo_clip_preserve(c.cr());
    // A soft glow from the top left, where the light comes from.
    c.fillRadial(w * 0.2, wellY, 10, w * 0.2, wellY, w * 0.75,
                 {{0.0, pinkMid.withAlpha(0.22)}, {1.0, pinkMid.withAlpha(0.0)}}, true);
    c.restore();
    c.stroke(plum, 1.5);
    c.restore();
    panelBorder(c);
}

void paintMessageTitleBar(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    const double bodyH = h - 3;
    c.roundedRect(1, 2.5, w - 2, bodyH - 0.5, bodyH / 2);
    c.fill(plum.withAlpha(0.45));
    c.roundedRect(1, 1, w - 2, bodyH - 1, (bodyH - 1) / 2);
    c.fillLinear(0, 1, 0, bodyH,
                 {{0.0, pinkStrong.lighter(0.2)}, {0.5, pinkStrong}, {1.0, pinkDeep}}, true);
    c.outline();
    c.roundedRect(8, 3, w - 16, bodyH * 0.32, bodyH * 0.16);
    c.fill(white.withAlpha(0.25));
    // Rivets at both ends.
    for (double x : {9.0, w - 9.0}) {
        c.circle(x, bodyH / 2 + 0.5, 2.2);
        c.fill(pinkLight, true);
        c.stroke(plum, 1.0);
    }
}

void paintLightPanel(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    cairo_t* cr = c.cr();
    panelBody(c, white, cream);
    // Faint polka dots, fading out towards the bottom.
    for (int row = 0; 60 + row * 14 < h; ++row) {
        const double y = 60 + row * 14;
        const double alpha = 0.22 * (1.0 - (y - 60) / (h - 60));
        for (double x = (row % 2 == 0 ? 14 : 21); x < w; x += 14) {
            c.circle(x, y, 1.6);
            c.fill(pinkLight.withAlpha(alpha));
        }
    }
    // The header band with a softly waved lower edge.
    auto wave = [&](double x) { return kHeaderBottom - 2 + 1.6 * std::sin(x / w * 2 * kPi * 9); };
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    for (double x = w; x >= 0; x -= 1.0) {
        cairo_line_to(cr, x, wave(x));
    }
    cairo_close_path(cr);
    c.fillLinear(0, 0, 0, kHeaderBottom,
                 {{0.0, pinkLight.withAlpha(0.75)}, {1.0, pinkLight.withAlpha(0.45)}});
    cairo_new_path(cr);
    for (double x = 0; x <= w; x += 1.0) {
        x == 0 ? cairo_move_to(cr, x, wave(x)) : cairo_line_to(cr, x, wave(x));
    }
    c.stroke(pinkMid.withAlpha(0.6), 1.2);
    c.restore();
    panelBorder(c);
}

void paintTitle(Canvas& c, const std::string& words) {
    const double w = c.width();
    const double h = c.height();
    TextStyle probe;
    probe.face = TextFace::Bold;
    // Ink height: caps, outline and shadow (see kit::titleWords).
    double size = (h - 3) / (kCapHeight + 0.22 + 0.08);
    for (; size > 6; size -= 0.25) {
        probe.size = size;
        if (c.textWidth(words, probe) + std::max(2.0, size * 0.22) <= w - 6) {
            break;
        }
    }
    const double shadow = std::max(1.0, size * 0.08);
    kit::titleWords(c, words, w / 2, h / 2 - shadow / 2, size);
}

}  // namespace assetgen::art::ui
