#include "MascotOnCloud.h"

#include <numbers>

#include "PixelMask.h"

namespace assetgen::art::home {
namespace {

using namespace palette;

// The duo's own colours, as the hero painter has them.
constexpr Color kTrundi = Color::hex(0xFFCA3A);
constexpr Color kTrundiLight = Color::hex(0xFFE58A);
constexpr Color kTrundiShade = Color::hex(0xE0A21E);
constexpr Color kWing = Color::hex(0xFFF1C4);

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
}

PixelMask ellipseMask(int w, int h, double cx, double cy, double rx, double ry) {
    return PixelMask::fromPath(w, h, [=](cairo_t* cr) { ellipsePath(cr, cx, cy, rx, ry); });
}

/// Outlines `m` in plum, then fills it with pillow shading.
void outlined(Canvas& c, const PixelMask& m, Color base, Color light, Color shade, int depth) {
    m.ring().paint(c, plum);
    m.paintLit(c, base, light, shade, depth);
}

}  // namespace

void paintMascotOnCloud(Canvas& c) {
    const int w = static_cast<int>(c.width());
    const int h = static_cast<int>(c.height());

    // Back puffs of the cloud, behind the duo.
    PixelMask back(w, h);
    back.add(ellipseMask(w, h, 19.5, 37.5, 10, 8));
    back.add(ellipseMask(w, h, 59.5, 36.5, 9, 8));
    outlined(c, back, pinkLight.darker(0.04), pinkLight.lighter(0.5), pinkMid.lighter(0.25), 2);

    // Maskovel's scarf tail, streaming behind with a forked end.
    PixelMask tail = PixelMask::fromPath(w, h, [](cairo_t* cr) {
        cairo_move_to(cr, 27, 19);
        cairo_curve_to(cr, 23, 18, 19, 21, 14, 19);
        cairo_line_to(cr, 16.5, 21.5);
        cairo_line_to(cr, 13.5, 24);
        cairo_curve_to(cr, 19, 25, 23, 22.5, 27, 23);
        cairo_close_path(cr);
    });
    outlined(c, tail, pinkStrong, pinkMid, pinkDeep, 1);

    // Trundi, the round flyer, facing right.
    PixelMask trundi = ellipseMask(w, h, 43.5, 29.5, 16, 11);
    outlined(c, trundi, kTrundi, kTrundiLight, kTrundiShade, 2);
    PixelMask wing = ellipseMask(w, h, 36.5, 29.5, 6.5, 4.5);
    wing.intersect(trundi);
    wing.ring().paint(c, kTrundiShade.darker(0.25));
    wing.paintLit(c, kWing, white, kTrundiLight, 1);
    // Trundi's face: two eyes with a glint, blush and a smile.
    c.sprite(50, 23, {"PP...PP", "PP...PP", "PP...PP"}, {{'P', plum}});
    c.pixel(50, 23, white);
    c.pixel(55, 23, white);
    c.sprite(48, 27, {"kk.......kk"}, {{'k', pinkMid}});
    c.sprite(51, 28, {"p...p", ".ppp."}, {{'p', plum}});
    // A wisp of hair on top.
    c.sprite(45, 16, {".pp", "p.."}, {{'p', plum}});

    // Maskovel, the rider: a white ball with the pink mask, waving.
    PixelMask arm = PixelMask::fromPath(w, h, [](cairo_t* cr) {
        cairo_set_line_width(cr, 3.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 36, 18);
        cairo_line_to(cr, 43, 11.5);
        cairo_stroke(cr);
        cairo_arc(cr, 44, 10.5, 2.5, 0, 2 * std::numbers::pi);
    });
    outlined(c, arm, white, white, pinkLight, 1);
    // Wave marks beside the hand.
    c.sprite(47, 5, {"..p", ".p.", "...", "p..", ".pp"}, {{'p', plum}});
    PixelMask head = ellipseMask(w, h, 30.5, 13.5, 8.5, 8.5);
    outlined(c, head, white, white, pinkLight.darker(0.05), 2);
    PixelMask band(w, h);
    band.fillRect(20, 9, 22, 5);
    band.intersect(head);
    band.paint(c, [](int, int y) { return y == 13 ? pinkDeep : (y == 9 ? pinkMid : pinkStrong); });
    // Eyes through the mask, looking right.
    c.sprite(31, 10, {"WWP.WW", "WPP.WP", "WPP.WP"}, {{'P', plum}, {'W', white}});
    c.sprite(32, 16, {"p..p", ".pp."}, {{'p', plum}});
    c.sprite(26, 6, {"WW", "W"}, {{'W', white}});
    // The scarf round the neck.
    PixelMask scarf = PixelMask::fromPath(w, h, [](cairo_t* cr) {
        cairo_move_to(cr, 23, 19);
        cairo_curve_to(cr, 28, 22.5, 33, 22.5, 38, 19);
        cairo_line_to(cr, 38.5, 22);
        cairo_curve_to(cr, 33, 25.5, 28, 25.5, 22.5, 22);
        cairo_close_path(cr);
    });
    outlined(c, scarf, pinkStrong, pinkMid, pinkDeep, 1);

    // Front puffs: the cloud the duo rests on.
    PixelMask front(w, h);
    front.add(ellipseMask(w, h, 12.5, 44.5, 10, 7));
    front.add(ellipseMask(w, h, 27.5, 42.5, 11, 8.5));
    front.add(ellipseMask(w, h, 45.5, 43.5, 11, 7.5));
    front.add(ellipseMask(w, h, 61.5, 44.5, 10, 7));
    front.fillRect(5, 44, 64, 6);
    outlined(c, front, pinkLight, white, pinkMid.lighter(0.2), 2);
    // Puff creases and sparkles.
    c.sprite(20, 46, {"s................s", ".s..............s"}, {{'s', pinkMid.lighter(0.2)}});
    c.sprite(64, 12, {".w.", "www", ".w."}, {{'w', white}});
    c.sprite(7, 12, {".w.", "www", ".w."}, {{'w', white}});
    c.pixel(69, 24, white);
}

}  // namespace assetgen::art::home
