#include "LogoArt.h"

#include <algorithm>

#include "PixelBorder.h"
#include "PixelLetters.h"
#include "PixelMask.h"

namespace assetgen::art::home {
namespace {

using namespace palette;

/// The awareness ribbon, split into the strand behind the crossing and the one in front,
/// in a box of `w` × `h` pixels at (x, y).
struct Ribbon {
    PixelMask back;
    PixelMask front;
};

Ribbon ribbon(int canvasW, int canvasH, double x, double y, double w, double h) {
    const double stroke = w * 0.26;
    auto strand = [&](auto&& path) {
        return PixelMask::fromPath(canvasW, canvasH, [&](cairo_t* cr) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, w / 20.0, h / 30.0);
            path(cr);
            cairo_restore(cr);
            cairo_set_line_width(cr, stroke);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            cairo_stroke(cr);
        });
    };
    // In a 20 × 30 box: the loop's top at (10, 3), the crossing at (10, 17), tails below.
    Ribbon r{strand([](cairo_t* cr) {
                 cairo_move_to(cr, 3, 29);
                 cairo_curve_to(cr, 6, 25, 8.5, 21, 10.5, 17.5);
                 cairo_curve_to(cr, 14.5, 11, 17.5, 5.5, 13.5, 3);
                 cairo_curve_to(cr, 11.5, 1.8, 8.5, 1.8, 6.5, 3);
             }),
             strand([](cairo_t* cr) {
                 cairo_move_to(cr, 6.5, 3);
                 cairo_curve_to(cr, 2.5, 5.5, 5.5, 11, 9.5, 17.5);
                 cairo_curve_to(cr, 11.5, 21, 14, 25, 17, 29);
             })};
    return r;
}

void paintRibbon(Canvas& c, const Ribbon& r) {
    const Color base = pinkMid;
    const Color light = pinkLight;
    const Color shade = pinkDeep;
    r.back.paintLit(c, base.darker(0.08), light, shade, 1);
    PixelMask edge = r.front.ring();
    edge.intersect(r.back);
    edge.paint(c, plum);
    r.front.paintLit(c, base, light, shade, 1);
}

PixelMask ribbonShape(const Ribbon& r) {
    PixelMask all = r.back;
    all.add(r.front);
    return all;
}

/// Pink letters in three bands, lit along their top edges and deep along their bottoms.
void paintPinkWord(Canvas& c, const PixelMask& word, int top, int height) {
    word.paint(c, [&](int x, int y) {
        if (!word.at(x, y + 1)) {
            return pinkDeep;
        }
        if (!word.at(x, y - 1)) {
            return pinkLight;
        }
        const int row = y - top;
        if (row < height / 3) {
            return pinkMid;
        }
        return row < height * 2 / 3 ? pinkStrong : pinkStrong.darker(0.12);
    });
}

/// How big the logo's parts are drawn: the one design at the home screen's size and at the
/// loading picture's smaller one.
struct LogoSetting {
    letters::Setting big;    ///< "PINK"
    letters::Setting small;  ///< "FLIGHT"
    int ribbonW = 0;
    int ribbonH = 0;
    int top = 0;      ///< pixels above "PINK"
    int lineGap = 0;  ///< pixels between the lines
};

/// The logo centred in the canvas: a tall ribbon beside both lines, so it reads as an emblem
/// and not as a letter.
void paintLogo(Canvas& c, const LogoSetting& set) {
    const int w = static_cast<int>(c.width());
    const int h = static_cast<int>(c.height());
    const int pinkW = letters::width("PINK", set.big);
    const int flightW = letters::width("FLIGHT", set.small);
    const int space = 4;
    const int blockW = std::max(pinkW, flightW);
    const int left = (w - (set.ribbonW + space + blockW)) / 2;
    const int textLeft = left + set.ribbonW + space;
    const int y1 = set.top;
    const int y2 = y1 + letters::height(set.big) + set.lineGap;

    PixelMask pink(w, h);
    const int x1 = textLeft + (blockW - pinkW) / 2;
    letters::stamp(pink, x1, y1, "PINK", set.big);
    PixelMask flight(w, h);
    letters::stamp(flight, textLeft + (blockW - flightW) / 2, y2, "FLIGHT", set.small);
    const Ribbon rib = ribbon(w, h, left, (h - set.ribbonH) / 2 - 2, set.ribbonW, set.ribbonH);

    PixelMask all = pink;
    all.add(flight);
    all.add(ribbonShape(rib));
    PixelBorder{{plum}, pinkDeep, 2, plum}.paint(c, all);
    paintPinkWord(c, pink, y1, letters::height(set.big));
    flight.paintLit(c, white, white, pinkLight, 1);
    paintRibbon(c, rib);
    // A glint on the P.
    c.rect(x1 + 1, y1 + 1, 2, 2, white);
}

}  // namespace

void paintHomeLogo(Canvas& c) {
    paintLogo(c, LogoSetting{{4, 4, 3, 1}, {3, 3, 2, 1}, 24, 46, 3, 4});
}

void paintLoadingLogo(Canvas& c) {
    // Three quarters of the home logo's cells, to stand above the loading words on the
    // shortest screens.
    paintLogo(c, LogoSetting{{3, 3, 2, 1}, {2, 2, 2, 1}, 17, 34, 2, 3});
}

void paintLoadingWords(Canvas& c) {
    const int w = static_cast<int>(c.width());
    const int h = static_cast<int>(c.height());
    const letters::Setting set{2, 2, 2};
    const std::string words = "LOADING...";
    const int x = (w - letters::width(words, set)) / 2;
    PixelMask ink(w, h);
    letters::stamp(ink, x, 1, words, set);
    PixelBorder{{plum}, Color{0, 0, 0, 0}, 0}.paint(c, ink);
    ink.paintLit(c, white, white, pinkLight, 1);
}

}  // namespace assetgen::art::home
