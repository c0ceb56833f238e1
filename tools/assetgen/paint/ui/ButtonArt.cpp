// Buttons of the popups, the run's pause button and the store frame.
#include <algorithm>

#include "UiPainters.h"
#include "UiParts.h"

namespace assetgen::art::ui {

using namespace palette;

namespace {

/// Words keep at least this much space to the face's left and right ends.
constexpr double kWordsMargin = 9.0;
/// Cap height of the bold face, as a share of its em size.
constexpr double kCapHeight = 0.72;

/// Largest words size that fits `room` across and leaves a margin above and below.
double wordsSize(Canvas& c, const kit::Rect& face, const std::string& words, double room,
                 double maxSize) {
    const double byHeight = (face.h - 12) / kCapHeight;
    return fitSize(c, words, room, std::min(maxSize, byHeight));
}

double radiusFor(double height) {
    return std::clamp(height * 0.28, 7.0, 11.0);
}

/// An icon and words side by side; `drawIcon(cx, cy)` paints the icon.
template <typename DrawIcon>
void iconWordsButton(Canvas& c, bool down, Color body, const std::string& words, double iconWidth,
                     DrawIcon drawIcon) {
    const kit::Rect face = kit::buttonBody(c, down, body, radiusFor(c.height()));
    const double gap = 6.0;
    const double room = face.w - 2 * kWordsMargin - iconWidth - gap;
    const double size = wordsSize(c, face, words, room, 18.0);
    const double iconX = iconAndWords(c, face, words, size, iconWidth, gap);
    drawIcon(iconX, face.cy());
}

}  // namespace

void paintWordsButton(Canvas& c, bool down, Color body, const std::string& words, double maxSize) {
    const kit::Rect face = kit::buttonBody(c, down, body, radiusFor(c.height()));
    const double size = wordsSize(c, face, words, face.w - 2 * kWordsMargin, maxSize);
    kit::buttonWords(c, face, words, size);
}

void paintHomeButton(Canvas& c, bool down) {
    iconWordsButton(c, down, pinkStrong, "HOME", 20.0,
                    [&](double x, double y) { houseIcon(c, x, y - 0.5, 19.0); });
}

void paintResumeButton(Canvas& c, bool down) {
    iconWordsButton(c, down, palm, "RESUME", 15.0,
                    [&](double x, double y) { playIcon(c, x - 1, y, 17.0); });
}

void paintReplayButton(Canvas& c, bool down) {
    iconWordsButton(c, down, palm, "REPLAY", 18.0,
                    [&](double x, double y) { replayIcon(c, x, y, 6.5); });
}

void paintPauseButton(Canvas& c, bool down) {
    const kit::Rect face = kit::buttonBody(c, down, pinkStrong, 9.0);
    pauseBarsIcon(c, face.cx(), face.cy(), 14.0);
}

void paintBackButton(Canvas& c, bool down) {
    const kit::Rect face = kit::buttonBody(c, down, pinkStrong, 9.0);
    backArrowIcon(c, face.cx(), face.cy(), 16.0);
}

void paintCloseXButton(Canvas& c, bool down) {
    const kit::Rect face = kit::buttonBody(c, down, pinkStrong, 9.0);
    crossIcon(c, face.cx(), face.cy(), 11.0, 3.6);
}

void paintStoreTabButton(Canvas& c, bool down, StoreTab tab) {
    const kit::Rect face = kit::buttonBody(c, down, pinkStrong, 14.0);
    // A light window holds the icon so that it reads against the pink.
    const kit::Rect window{face.x + 7, face.y + 6, face.w - 14, 48};
    c.roundedRect(window.x, window.y, window.w, window.h, 9);
    c.fillLinear(0, window.y, 0, window.y + window.h,
                 {{0.0, white}, {0.7, cream}, {1.0, pinkLight}}, true);
    c.stroke(pinkDeep, 1.0);
    const double ix = window.cx();
    const double iy = window.cy();
    std::string words;
    switch (tab) {
        case StoreTab::Skins:
            shirtIcon(c, ix, iy + 1, 40);
            words = "SKINS";
            break;
        case StoreTab::Backgrounds:
            landscapeIcon(c, ix, iy, 50, 34);
            words = "BACKGROUNDS";
            break;
        case StoreTab::Music:
            notesIcon(c, ix, iy, 30, 32, pinkStrong);
            sparkle(c, ix - 19, iy - 11, 3.5, tone::gold);
            sparkle(c, ix + 20, iy + 10, 3.0, orbLight);
            words = "MUSIC";
            break;
        case StoreTab::Upgrades:
            upArrowIcon(c, ix - 4, iy + 1, 28, 34, palm);
            starIcon(c, ix + 14, iy - 9, 8, tone::gold);
            words = "UPGRADES";
            break;
    }
    const double wordsTop = window.y + window.h;
    const kit::Rect wordsBox{face.x, wordsTop, face.w, face.y + face.h - wordsTop};
    const double size = fitSize(c, words, face.w - 10, 13.0);
    kit::buttonWords(c, wordsBox, words, size);
}

}  // namespace assetgen::art::ui
