#include "Brelm.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "FighterParts.h"
#include "PixelGrid.h"

namespace assetgen::art {

namespace {

using fighter::Point;
constexpr double kPi = std::numbers::pi;

constexpr int kFeetX = 60;
constexpr int kFeetY = 77;

const Color kSkin = palette::sand;
const Color kShirt = palette::pinkStrong;
const Color kOveralls = palette::orbDark;
const Color kBoots = palette::rock;
const Color kHair = palette::plum.lighter(0.2);
const Color kBandana = palette::pinkLight;
const Color kWood = palette::rock.lighter(0.25);
const Color kSteel = palette::steel;

/// One drawing of Brelm: how far the upper body leans (+ towards the cell) and sinks, where
/// the front hand grips the hammer and the hammer's direction from the grip (degrees, 0 =
/// straight ahead, −90 = straight up).
struct BrelmPose {
    double lean = 0;
    double sink = 0;
    Point grip{74, 58};
    double hammerDeg = -55;
    double step = 0;      // front foot forward
    int flutter = 0;      // bandana tail phase
    int smear = 0;        // 1: draw the swing trail
    int impact = 0;       // 1, 2: impact burst, big then fading
    bool behind = false;  // hammer and hands raised behind the head
};

BrelmPose idlePose(int frame) {
    static constexpr double kSink[] = {0, 0.6, 1.2, 0.6};
    BrelmPose p;
    const double s = kSink[frame % 4];
    p.sink = std::round(s);
    p.grip = Point{74, 58 + std::round(s)};
    p.hammerDeg = -55 + s * 2;
    p.flutter = frame % 4;
    return p;
}

BrelmPose hitPose(int frame) {
    // lean, sink, grip x, grip y, hammer angle, step, smear, impact
    struct Key {
        double lean, sink, gx, gy, deg, step;
        int smear, impact;
    };
    static constexpr Key kKeys[] = {
        {0, 0, 74, 58, -55, 0, 0, 0},      // ready
        {-1, 0, 68, 46, -100, 0, 0, 0},    // lift
        {-2, -1, 64, 39, -132, -1, 0, 0},  // wind-up, behind the head
        {-3, -1, 61, 36, -158, -1, 0, 0},
        {-4, -2, 58, 35, -176, -1, 0, 0},  // top of the wind-up, held
        {1, 0, 72, 33, -62, 1, 1, 0},      // swing over the top
        {4, 3, 81, 47, 2, 3, 2, 1},        // impact
        {4, 3, 81, 48, 0, 3, 0, 2},        // squash held
        {3, 2, 78, 48, -15, 2, 0, 0},      // recoil
        {2, 1, 75, 51, -35, 1, 0, 0},
        {1, 0, 76, 55, -45, 0, 0, 0},
        {0, 0, 74, 57, -52, 0, 0, 0},  // back to ready
    };
    const Key& k = kKeys[std::clamp(frame, 0, 11)];
    BrelmPose p;
    p.lean = k.lean;
    p.sink = k.sink;
    p.grip = Point{k.gx, k.gy};
    p.hammerDeg = k.deg;
    p.step = k.step;
    p.smear = k.smear;
    p.impact = k.impact;
    p.behind = frame >= 2 && frame <= 4;
    p.flutter = frame % 4;
    return p;
}

Point along(Point from, double deg, double length) {
    const double a = deg * kPi / 180.0;
    return Point{from.x + std::cos(a) * length, from.y + std::sin(a) * length};
}

void drawHammer(PixelGrid& figure, const BrelmPose& p) {
    using namespace palette;
    constexpr double kHandle = 23;
    const Point butt = along(p.grip, p.hammerDeg, -7);
    const Point head = along(p.grip, p.hammerDeg, kHandle);
    PixelGrid handle(figure.width(), figure.height());
    handle.line(butt.x, butt.y, head.x, head.y, 2.6, kWood);
    figure.addPart(handle);

    // Head: a steel block across the handle with a pink band round its middle.
    const double a = p.hammerDeg * kPi / 180.0;
    const double ux = std::cos(a);
    const double uy = std::sin(a);
    const double vx = -uy;
    const double vy = ux;
    auto corner = [&](double u, double v) {
        return std::pair<double, double>{head.x + ux * u + vx * v, head.y + uy * u + vy * v};
    };
    PixelGrid block(figure.width(), figure.height());
    block.fillPolygon({corner(-5, -8.5), corner(5, -8.5), corner(5, 8.5), corner(-5, 8.5)}, kSteel);
    block.shade(1, 2, 0.45, 0.3);
    PixelGrid band(figure.width(), figure.height());
    band.fillPolygon({corner(-5, -2), corner(5, -2), corner(5, 2), corner(-5, 2)}, pinkStrong);
    for (int y = 0; y < figure.height(); ++y) {
        for (int x = 0; x < figure.width(); ++x) {
            if (band.filled(x, y) && block.filled(x, y)) {
                block.set(x, y, block.at(x, y).r > kSteel.r ? pinkMid : pinkStrong);
            }
        }
    }
    block.outline();
    figure.stamp(block);
}

void drawSmear(PixelGrid& figure, const BrelmPose& p) {
    // The path the hammer head has just swept: from behind the head over the top (stage 1)
    // or from above down onto the cell (stage 2).
    const Point from = p.smear == 1 ? Point{58, 34} : Point{72, 33};
    const double fromDeg = p.smear == 1 ? -178 : -62;
    for (double s = 0; s <= 0.92; s += 0.02) {
        const Point grip{from.x + (p.grip.x - from.x) * s, from.y + (p.grip.y - from.y) * s};
        const double deg = fromDeg + (p.hammerDeg - fromDeg) * s;
        for (double r = 17; r <= 28; r += 1) {
            const Point at = along(grip, deg, r);
            const int x = static_cast<int>(std::floor(at.x));
            const int y = static_cast<int>(std::floor(at.y));
            if (!figure.filled(x, y)) {
                const bool edge = r > 26.5 || s < 0.25;
                figure.set(x, y, edge ? palette::pinkLight : palette::cream);
            }
        }
    }
}

void drawImpact(PixelGrid& figure, Point at, int stage) {
    using namespace palette;
    // Burst rays round the contact point, long on the first frame, short on the second.
    const double inner = stage == 1 ? 6 : 10;
    const double outer = stage == 1 ? 15 : 14;
    for (int ray = 0; ray < 6; ++ray) {
        const double a = (-165 + ray * 30.0) * kPi / 180.0;
        PixelGrid streak(figure.width(), figure.height());
        streak.line(at.x + std::cos(a) * inner, at.y + std::sin(a) * inner,
                    at.x + std::cos(a) * outer, at.y + std::sin(a) * outer, stage == 1 ? 2 : 1.5,
                    ray % 2 == 0 ? flameHot : white);
        streak.outline();
        figure.stamp(streak);
    }
    if (stage == 1) {
        fighter::sparkle(figure, Point{at.x + 3, at.y - 11}, 3, white);
    } else {
        fighter::sparkle(figure, Point{at.x - 10, at.y - 9}, 2, white);
        fighter::sparkle(figure, Point{at.x + 9, at.y - 12}, 2, flameHot);
    }
}

void drawBrelm(Canvas& canvas, const BrelmPose& p) {
    using namespace palette;
    const int w = static_cast<int>(canvas.width());
    const int h = static_cast<int>(canvas.height());
    PixelGrid figure(w, h);

    const double bodyX = kFeetX + p.lean;
    const double bodyY = 51 + p.sink;
    const Point headC{kFeetX + 2 + p.lean * 1.3, 29 + p.sink + (p.lean > 0 ? p.lean * 0.4 : 0)};
    const Point backShoulder{bodyX - 5, bodyY - 6};
    const Point frontShoulder{bodyX + 4, bodyY - 5};

    fighter::groundShadow(figure, kFeetX + p.step / 2, kFeetY, 17);

    // Bandana tails, streaming back from the knot behind the head.
    {
        static constexpr int kWave[] = {0, 1, 0, -1};
        PixelGrid tails(w, h);
        const Point knot{headC.x - 9, headC.y - 4};
        const int wv = kWave[p.flutter % 4];
        tails.line(knot.x, knot.y, knot.x - 6, knot.y + 2 + wv, 2.6, kBandana);
        tails.line(knot.x - 6, knot.y + 2 + wv, knot.x - 10, knot.y + 1 - wv, 2, kBandana);
        tails.line(knot.x, knot.y + 1, knot.x - 4, knot.y + 6 - wv, 2.2, kBandana);
        figure.addPart(tails);
    }

    // Back arm (behind the body): its hand holds the handle below the front hand.
    const Point backHand = along(p.grip, p.hammerDeg, -5);
    fighter::arm(figure, backShoulder, backHand, 8, 8, 1, kShirt.darker(0.12), kSkin.darker(0.1));

    // Legs and boots.
    for (int side : {-1, 1}) {
        const double footX = kFeetX + side * 7 + (side > 0 ? p.step : 0);
        const Point hip{bodyX + side * 5, bodyY + 8};
        PixelGrid leg(w, h);
        leg.line(hip.x, hip.y, footX, kFeetY - 4, 7, side < 0 ? kOveralls.darker(0.12) : kOveralls);
        figure.addPart(leg);
        PixelGrid boot(w, h);
        boot.fillEllipse(footX + 2, kFeetY - 2, 5.5, 3, kBoots);
        boot.fillRect(static_cast<int>(footX) - 3, kFeetY - 1, 11, 2, kBoots.darker(0.3));
        figure.addPart(boot);
    }

    // Body: round pink shirt, overall bib and straps, a white ribbon on the chest.
    {
        PixelGrid torso(w, h);
        torso.fillEllipse(bodyX, bodyY, 13, 12.5, kShirt);
        torso.shade(1, 3, 0.3, 0.2);
        PixelGrid bib(w, h);
        bib.fillRect(static_cast<int>(bodyX) - 8, static_cast<int>(bodyY) + 1, 17, 13, kOveralls);
        bib.fillRect(static_cast<int>(bodyX) - 6, static_cast<int>(bodyY) - 4, 13, 6, kOveralls);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (bib.filled(x, y) && torso.filled(x, y)) {
                    const bool low = !torso.filled(x + 1, y + 2) || !torso.filled(x, y + 3);
                    torso.set(x, y, low ? kOveralls.darker(0.25) : kOveralls);
                }
            }
        }
        const int bx = static_cast<int>(bodyX);
        const int by = static_cast<int>(bodyY) - 4;
        for (int y = by; y < by + 6; ++y) {
            torso.set(bx - 6, y, plum);
            torso.set(bx + 6, y, plum);
        }
        for (int x = bx - 6; x <= bx + 6; ++x) {
            torso.set(x, by - 1, plum);
        }
        // Straps up to the shoulders and their buttons.
        for (int i = 0; i < 6; ++i) {
            torso.set(bx - 6 + (i > 2 ? -1 : 0), by - 1 - i, kOveralls);
            torso.set(bx + 6 + (i > 2 ? 1 : 0), by - 1 - i, kOveralls);
        }
        torso.set(bx - 5, by + 1, flameHot);
        torso.set(bx + 5, by + 1, flameHot);
        // Awareness ribbon on the bib.
        fighter::ribbon(torso, bx - 2, by + 1, pinkLight);
        torso.outline();
        figure.stamp(torso);
    }

    // The hammer and the front arm holding it, in front of the head or raised behind it.
    auto hammerAndHands = [&] {
        if (p.impact) {
            const Point head = along(p.grip, p.hammerDeg, 23);
            drawImpact(figure, along(head, p.hammerDeg + 90, 9), p.impact);
        }
        if (p.smear) {
            drawSmear(figure, p);
        }
        drawHammer(figure, p);
        fighter::arm(figure, frontShoulder, p.grip, 8, 8, 1, kShirt, kSkin);
    };
    if (p.behind) {
        hammerAndHands();
    }

    // Head: round face, short plum hair, pink bandana, a determined grin.
    {
        PixelGrid head(w, h);
        head.fillEllipse(headC.x, headC.y, 10.5, 10, kSkin);
        head.fillEllipse(headC.x + 10, headC.y + 1.5, 2.2, 2.2, kSkin);  // nose
        head.shade(1, 2, 0.3, 0.15);
        PixelGrid hair(w, h);
        hair.fillEllipse(headC.x - 3, headC.y - 7, 9, 5, kHair);
        hair.fillEllipse(headC.x - 8, headC.y - 1, 4, 6, kHair);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (hair.filled(x, y) && head.filled(x, y)) {
                    head.set(x, y, kHair);
                }
            }
        }
        const int hx = static_cast<int>(std::floor(headC.x));
        const int hy = static_cast<int>(std::floor(headC.y));
        // Bandana across the forehead.
        for (int x = hx - 11; x <= hx + 10; ++x) {
            for (int y = hy - 7; y <= hy - 5; ++y) {
                if (head.filled(x, y + (x > hx + 6 ? 1 : 0))) {
                    head.set(x, y + (x > hx + 6 ? 1 : 0),
                             y == hy - 7 ? kBandana.lighter(0.4) : kBandana);
                }
            }
        }
        head.outline();
        // Ear.
        head.set(hx - 2, hy + 1, kSkin.darker(0.2));
        head.set(hx - 2, hy + 2, kSkin.darker(0.2));
        // Eyes, blush, grin.
        const bool strain = p.impact > 0 || p.smear > 0;
        for (int ex : {hx + 3, hx + 7}) {
            if (strain) {
                head.set(ex, hy - 1, plum);
                head.set(ex + 1, hy - 1, plum);
                head.set(ex - 1, hy - 2, plum);
            } else {
                head.fillRect(ex, hy - 2, 2, 3, plum);
                head.set(ex, hy - 2, white);
            }
        }
        head.set(hx + 1, hy + 2, pinkMid);
        head.set(hx + 2, hy + 2, pinkMid);
        if (strain) {
            head.fillRect(hx + 4, hy + 4, 6, 2, plum);
            head.fillRect(hx + 5, hy + 4, 4, 1, white);
        } else {
            head.fillRect(hx + 5, hy + 5, 4, 1, plum);
            head.set(hx + 9, hy + 4, plum);
        }
        figure.stamp(head);
    }

    if (!p.behind) {
        hammerAndHands();
    }

    figure.draw(canvas);
}

}  // namespace

void paintBrelm(Canvas& canvas, bool hitting, int frame, int /*frameCount*/) {
    drawBrelm(canvas, hitting ? hitPose(frame) : idlePose(frame));
}

}  // namespace assetgen::art
