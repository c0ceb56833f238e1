// Controls drawn over the store cards, and the page dots under them.
#include <algorithm>

#include "UiPainters.h"
#include "UiParts.h"

namespace assetgen::art::ui {

using namespace palette;

namespace {

/// Words keep at least this much space to the ends of a card control.
constexpr double kMargin = 6.0;
constexpr double kGap = 4.0;
/// Cap height of the bold face, as a share of its em size.
constexpr double kCapHeight = 0.72;

// Leaves 5.5 above and below the capitals: a face 20 high allows size 12.5, whose capitals are 9
// high.
double maxWordsSize(const kit::Rect& face) {
    return (face.h - 11) / kCapHeight;
}

/// Icon and words centred on the face; `drawIcon(cx, cy)` paints the icon.
template <typename DrawIcon>
void iconWords(Canvas& c, const kit::Rect& face, const std::string& words, double iconWidth,
               DrawIcon drawIcon) {
    // The words get what the icon leaves over: on a face 80 wide with an icon of 13, that is 80 -
    // 12 - 13 - 4 = 51.
    const double room = face.w - 2 * kMargin - iconWidth - kGap;
    const double size = fitSize(c, words, room, std::min(14.0, maxWordsSize(face)));
    // The words are placed first, because that call returns the x at which the icon has to be
    // drawn.
    drawIcon(iconAndWords(c, face, words, size, iconWidth, kGap), face.cy());
}

/// A flat label with no pressable edge: a mark, not a button.
kit::Rect flatLabel(Canvas& c, Color body) {
    const double w = c.width();
    const double h = c.height();
    // This shadow reaches 1.5 lower than the face painted over it, so only a thin plum lip shows
    // along the bottom.
    c.roundedRect(1, 2, w - 2, h - 2.5, 8);
    c.fill(plum.withAlpha(0.35));
    const kit::Rect face{1, 1, w - 2, h - 3};
    c.roundedRect(face.x, face.y, face.w, face.h, 8);
    c.fillLinear(0, face.y, 0, face.y + face.h,
                 {{0.0, body.lighter(0.3)}, {0.55, body}, {1.0, body.darker(0.15)}}, true);
    c.outline();
    // A stitched inner line, like a sewn-on badge.
    cairo_t* cr = c.cr();
    const double dashes[] = {2.0, 2.0};
    // The dash pattern is part of the cairo state; without the save and restore, later strokes on
    // this canvas would be dashed too.
    c.save();
    cairo_set_dash(cr, dashes, 2, 0);
    c.roundedRect(face.x + 2.5, face.y + 2.5, face.w - 5, face.h - 5, 6);
    c.stroke(white.withAlpha(0.55), 0.8);
    c.restore();
    // Callers centre their words on this face rather than on the canvas, which also holds the
    // shadow.
    return face;
}

}  // namespace

void paintUnlockButton(Canvas& c, bool down) {
    const kit::Rect face = kit::buttonBody(c, down, tone::goldPink, 8.0);
    iconWords(c, face, "UNLOCK", 13.0,
              [&](double x, double y) { padlockIcon(c, x, y, 15.0, tone::gold); });
}

void paintSelectButton(Canvas& c, bool down) {
    const kit::Rect face = kit::buttonBody(c, down, pinkStrong, 8.0);
    // With no icon to make room for, the margin grows to 10 at each end. The limit of 15 takes
    // effect once the face is about 22 high; below that the height decides.
    const double size =
        fitSize(c, "SELECT", face.w - 2 * (kMargin + 4), std::min(15.0, maxWordsSize(face)));
    kit::buttonWords(c, face, "SELECT", size);
}

void paintSelectedMark(Canvas& c) {
    const kit::Rect face = flatLabel(c, tone::leaf);
    iconWords(c, face, "SELECTED", 12.0, [&](double x, double y) { tickIcon(c, x, y, 12.0, 2.6); });
}

void paintMaxedMark(Canvas& c) {
    const kit::Rect face = flatLabel(c, tone::gold.darker(0.05));
    iconWords(c, face, "MAXED", 13.0,
              [&](double x, double y) { starIcon(c, x, y, 7.0, tone::goldLight); });
}

// Both signs share one size and thickness, so a minus and a plus button side by side match.
void paintStepButton(Canvas& c, bool down, bool plus) {
    const kit::Rect face = kit::buttonBody(c, down, pinkStrong, 6.0);
    if (plus) {
        plusIcon(c, face.cx(), face.cy(), 10.0, 3.2);
    } else {
        minusIcon(c, face.cx(), face.cy(), 10.0, 3.2);
    }
}

void paintSliderTrack(Canvas& c) {
    const double h = c.height();
    // The radius is half the track's height, which makes the ends full half circles. The inset of
    // 1 keeps the outline, which reaches 0.75 beyond the path, inside the canvas.
    c.roundedRect(1.0, 1.0, c.width() - 2.0, h - 2.0, (h - 2.0) / 2.0);
    c.fillLinear(0, 1, 0, h - 1, {{0.0, pinkMid.darker(0.25)}, {1.0, pinkLight}}, true);
    c.stroke(plum, 1.5);
}

// The pressed knob sits 1 lower, and its shading and highlight follow because they are placed from
// the same centre. Pressing also makes both gradient stops equal, so the knob turns flat, and dims
// the highlight.
void paintSliderKnob(Canvas& c, bool down) {
    const double cx = c.width() / 2;
    const double cy = c.height() / 2 + (down ? 1.0 : 0.0);
    const double r = c.width() / 2 - 1.5;
    c.circle(cx, cy, r);
    const Color top = down ? pinkStrong : pinkMid;
    c.fillRadial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r, {{0.0, top}, {1.0, pinkStrong}},
                 true);
    c.stroke(plum, 1.5);
    c.circle(cx - r * 0.35, cy - r * 0.35, r * 0.22);
    c.fill(white.withAlpha(down ? 0.5 : 0.85));
}

// The radii are fixed and do not follow the canvas size. The selected dot with its outline needs
// 3.6 on each side of the centre, so a canvas under 7.2 across would cut it off.
void paintPageDot(Canvas& c, bool selected) {
    const double cx = c.width() / 2;
    const double cy = c.height() / 2;
    if (selected) {
        c.circle(cx, cy, 3.1);
        c.fillRadial(cx - 1, cy - 1, 0.3, cx, cy, 3.1, {{0.0, pinkMid}, {1.0, pinkStrong}}, true);
        c.stroke(plum, 1.0);
        c.circle(cx - 1, cy - 1, 0.9);
        c.fill(white.withAlpha(0.9));
    } else {
        c.circle(cx, cy, 2.6);
        c.fill(pinkLight, true);
        c.stroke(plum.withAlpha(0.6), 1.0);
    }
}

}  // namespace assetgen::art::ui
