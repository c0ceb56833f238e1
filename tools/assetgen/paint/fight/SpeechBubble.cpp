#include "SpeechBubble.h"

#include <algorithm>

namespace assetgen::art {

void paintSpeechBubble(Canvas& canvas, const std::string& words, bool tailLeft) {
    using namespace palette;
    cairo_t* cr = canvas.cr();
    const double w = canvas.width();
    // The outline is stroked twice as wide under the fills, so its visible half is the house
    // 1.5 points and the tail joins the body without a seam.
    const double inset = 1.5;
    const double bodyH = 23;
    auto body = [&] { canvas.roundedRect(inset, inset, w - 2 * inset, bodyH, 11); };
    const double root = tailLeft ? 20.0 : w - 20.0;
    const double dir = tailLeft ? -1.0 : 1.0;
    auto tail = [&] {
        const double base = inset + bodyH - 2;
        cairo_new_path(cr);
        cairo_move_to(cr, root + dir * 8, base);
        cairo_curve_to(cr, root + dir * 5, base + 3, root + dir * 5, 29, root + dir * 9, 32.5);
        cairo_curve_to(cr, root - dir * 3, 30, root - dir * 6, base + 3, root - dir * 8, base);
        cairo_close_path(cr);
    };
    // Soft plum drop shadow under the bubble.
    canvas.save();
    cairo_translate(cr, 0, 1.5);
    body();
    canvas.fill(plum.withAlpha(0.25));
    canvas.restore();
    body();
    canvas.stroke(plum, 3.0);
    tail();
    canvas.stroke(plum, 3.0);
    body();
    canvas.fillLinear(0, inset, 0, inset + bodyH, {{0.0, white}, {0.7, white}, {1.0, pinkLight}});
    tail();
    canvas.fill(pinkLight);
    // Gloss along the top left.
    canvas.roundedRect(9, 4.5, 38, 3, 1.5);
    canvas.fill(skyTop.withAlpha(0.8));

    TextStyle style;
    style.face = TextFace::Bold;
    style.size = 16;
    style.fill = pinkStrong;
    style.outline = plum;
    style.outlineWidth = 2.4;
    const double room = w - 24;
    const double measured = canvas.textWidth(words, style);
    if (measured > room && measured > 0) {
        style.size = std::max(9.0, style.size * room / measured);
    }
    canvas.textCentered(words, w / 2.0, inset + bodyH / 2.0 + 0.5, style);
}

}  // namespace assetgen::art
