/*
 * Paints a pill-shaped button by stacking hard-edged masks from back to front: lower edge,
 * outlined face, gloss, then an arrow and word. The pressed state moves the face down and darkens
 * it, and everything on the face is placed from innerTop so it moves too. Arrow and word are
 * joined into one mask for their border, then shaded separately.
 */
#include "PlayButton.h"

#include <numbers>

#include "PixelBorder.h"
#include "PixelLetters.h"
#include "PixelMask.h"

namespace assetgen::art::home {
namespace {

using namespace palette;

constexpr int kEdge = 2;  // outline thickness in pixels
constexpr int kLip = 2;   // the pressed face drops by this much
constexpr int kRadius = 12;

// Each arc starts where a straight side ends, and cairo joins them with lines, so four arcs are
// enough for the whole box.
PixelMask roundedBox(int canvasW, int canvasH, int x, int y, int w, int h, int r) {
    return PixelMask::fromPath(canvasW, canvasH, [=](cairo_t* cr) {
        constexpr double pi = std::numbers::pi;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
        cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
        cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
        cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
        cairo_close_path(cr);
    });
}

}  // namespace

void paintPlayButton(Canvas& c, bool down) {
    const int w = static_cast<int>(c.width());
    const int h = static_cast<int>(c.height());
    // Twice the lip is taken off: at height 64 the face is 60 tall, covering rows 0 to 59 when up
    // and 2 to 61 when down.
    const int faceH = h - 2 * kLip;
    const int top = down ? kLip : 0;
    const double dim = down ? 0.12 : 0.0;
    const Color body = pinkStrong.darker(dim);

    if (!down) {
        // The darker bottom edge, showing under the face.
        roundedBox(w, h, 0, 0, w, h, kRadius).paint(c, plum);
        // Shrinking the radius with the inset, from 12 to 10, keeps the outline equally thick
        // around the corners.
        roundedBox(w, h, kEdge, kEdge, w - 2 * kEdge, h - 2 * kEdge, kRadius - kEdge)
            .paint(c, pinkDeep.darker(0.1));
    }
    roundedBox(w, h, 0, top, w, faceH, kRadius).paint(c, plum);
    const int innerTop = top + kEdge;
    const int innerH = faceH - 2 * kEdge;
    PixelMask face = roundedBox(w, h, kEdge, innerTop, w - 2 * kEdge, innerH, kRadius - kEdge);
    // Stepped vertical gradient: a bright rim, a lit upper half, a deeper lower quarter.
    face.paint(c, [&](int, int y) {
        // Rows count from the face's inner top, so the bands move with it. With innerH 56 they
        // change at rows 2, 28, 42 and 54.
        const int row = y - innerTop;
        if (row < 2) {
            return body.lighter(0.45);
        }
        if (row < innerH / 2) {
            return body.lighter(0.14);
        }
        if (row < innerH * 3 / 4) {
            return body;
        }
        return row >= innerH - 2 ? body.darker(0.22) : body.darker(0.1);
    });
    // Gloss along the top left, with a two-pixel sparkle.
    PixelMask gloss = roundedBox(w, h, 9, innerTop + 4, 56, 5, 2);
    gloss.paint(c, body.lighter(down ? 0.4 : 0.55));
    c.rect(10 + 56 + 4, innerTop + 5, 3, 3, body.lighter(down ? 0.4 : 0.55));
    c.rect(7, innerTop + 8, 2, 6, body.lighter(0.35));

    // Arrow and word share one outline and shadow.
    const letters::Setting set{4, 5, 4, 2};
    const int wordW = letters::width("PLAY", set);
    const int arrowW = 17;
    const int gapW = 9;
    const int left = (w - (arrowW + gapW + wordW)) / 2;
    const int glyphTop = innerTop + (innerH - letters::height(set)) / 2 - 1;
    PixelMask word(w, h);
    letters::stamp(word, left + arrowW + gapW, glyphTop, "PLAY", set);
    PixelMask arrow = PixelMask::fromPath(w, h, [&](cairo_t* cr) {
        const double ax = left;
        const double ay = glyphTop - 1;
        const double ah = letters::height(set) + 2;
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, ax + arrowW, ay + ah / 2);
        cairo_line_to(cr, ax, ay + ah);
        cairo_close_path(cr);
    });
    // A copy, because word and arrow are still needed apart for their own shading.
    PixelMask ink = word;
    ink.add(arrow);
    PixelBorder{{plum}, pinkDeep.darker(0.25 + dim), 3}.paint(c, ink);
    word.paintLit(c, white, white, pinkLight, 1);
    arrow.paintLit(c, cream, white, pinkLight, 2);
}

}  // namespace assetgen::art::home
