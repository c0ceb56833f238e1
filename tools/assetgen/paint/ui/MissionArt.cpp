// Mission badges: one symbol per mission on a round badge, cream while the mission runs and
// gold with a green ring once it is completed.
#include <stdexcept>

#include "UiPainters.h"
#include "UiParts.h"

namespace assetgen::art::ui {

using namespace palette;

namespace {

/// The red of the extra-life heart the player buys.
constexpr Color kHeartRed = Color::hex(0xE53935);

void badge(Canvas& c, double cx, double cy, double r, bool done) {
    c.circle(cx, cy, r);
    if (done) {
        c.fillRadial(
            cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r,
            {{0.0, tone::goldLight.lighter(0.3)}, {0.6, tone::gold}, {1.0, tone::goldDeep}}, true);
    } else {
        c.fillRadial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r,
                     {{0.0, white}, {0.6, cream}, {1.0, pinkLight}}, true);
    }
    c.outline();
    c.circle(cx, cy, r - 2.0);
    c.stroke(done ? tone::leaf : pinkStrong, 1.6);
    c.circle(cx, cy, r - 2.9);
    c.stroke(plum.withAlpha(0.25), 0.5);
}

}  // namespace

void paintMissionIcon(Canvas& c, int number, bool done) {
    const double cx = c.width() / 2;
    const double cy = c.height() / 2;
    badge(c, cx, cy, cx - 1.0, done);
    // The symbol sits a little high: the target caption is written over the badge's bottom.
    const double sy = cy - 1.5;
    switch (number) {
        case 1:  // Collect orbs.
            kit::orb(c, cx, sy, 8.5);
            break;
        case 2:  // Buy extra-life hearts.
            kit::heart(c, cx - 0.5, sy + 1.5, 18.0, kHeartRed);
            plusIcon(c, cx + 7.5, sy - 6.0, 6.5, 2.4, done ? white : tone::leafLight);
            break;
        case 3:  // Attack the cancer cell.
            kit::cell(c, cx - 3.5, sy + 3.5, 8.0, cellPurple, 0.2);
            hammerIcon(c, cx + 3.5, sy - 1.0, 11.0);
            sparkle(c, cx - 0.5, sy - 6.5, 2.6, done ? white : tone::gold);
            break;
        case 4:  // Play games: launch the hero in a run.
            gamepadIcon(c, cx, sy + 0.5, 21.0, pinkStrong);
            break;
        default:
            throw std::invalid_argument("paintMissionIcon: no mission " + std::to_string(number));
    }
    if (done) {
        sparkle(c, cx - 9.5, cy - 9.5, 2.8, white);
        sparkle(c, cx + 10.0, cy + 6.0, 2.0, white.withAlpha(0.9));
    }
}

void paintMissionDoneSign(Canvas& c) {
    const double cx = c.width() / 2;
    const double cy = c.height() / 2;
    const double r = cx - 1.0;
    c.circle(cx, cy, r);
    c.fillRadial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r,
                 {{0.0, tone::leafLight}, {0.6, tone::leaf}, {1.0, tone::leafDeep}}, true);
    c.outline();
    tickIcon(c, cx, cy + 0.3, 8.5, 2.1);
}

}  // namespace assetgen::art::ui
