#include "Gorsk.h"

#include <algorithm>
#include <cmath>

#include "FighterParts.h"
#include "PixelGrid.h"

namespace assetgen::art {

namespace {

using fighter::Point;

constexpr int kFeetX = 63;
constexpr int kFeetY = 85;

const Color kSkin = palette::rock.lighter(0.12);
const Color kHoodie = palette::orbLight;
const Color kPants = palette::stagePurple.lighter(0.25);
const Color kShoe = palette::white;
const Color kBeanie = palette::pinkStrong;

/// One drawing of Gorsk. Lean is towards the cell (negative x, he faces left); `hand` is the
/// throwing hand, `guide` the other hand; `ball` is where the ball is (x < −50: none).
struct GorskPose {
    double lean = 0;
    double sink = 0;
    Point hand{58, 55};
    Point guide{54, 56};
    Point ball{55, 52};
    double lift = 0;  // front (left) foot raised
    int smear = 0;    // 1: trail behind the throwing hand
    int trail = 0;    // dots behind a flying ball
    int sparkle = 0;  // 1, 2: a new ball gathering in the hand
    int face = 0;     // 0 calm, 1 aiming, 2 shouting
};

constexpr double kNoBall = -100;

GorskPose idlePose(int frame) {
    static constexpr double kSink[] = {0, 0.6, 1.2, 0.6};
    GorskPose p;
    const double s = std::round(kSink[frame % 4]);
    p.sink = s;
    p.hand = Point{57, 56 + s};
    p.guide = Point{51, 57 + s};
    p.ball = Point{54, 52 + s - (frame % 4 == 2 ? 1 : 0)};
    return p;
}

GorskPose throwPose(int frame) {
    struct Key {
        double lean, sink, hx, hy, gx, gy, bx, by, lift;
        int smear, trail, sparkle, face;
    };
    static constexpr Key kKeys[] = {
        {0, 0, 57, 56, 51, 57, 54, 52, 0, 0, 0, 0, 0},  // ready
        {1, 0, 64, 54, 48, 54, 64, 50, 1, 0, 0, 0, 1},  // draw back
        {3, 1, 78, 50, 44, 49, 80, 47, 2, 0, 0, 0, 1},
        {4, 1, 86, 49, 40, 46, 89, 46, 3, 0, 0, 0, 1},   // full wind-up, aiming
        {5, 2, 89, 47, 40, 47, 92, 44, 3, 0, 0, 0, 1},   // held
        {1, 0, 72, 27, 46, 52, 72, 23, 1, 1, 0, 0, 2},   // over the top
        {-4, 1, 45, 34, 56, 58, 38, 34, 0, 1, 1, 0, 2},  // release
        {-5, 2, 38, 50, 60, 58, 31, 37, 0, 0, 2, 0, 2},  // follow-through
        {-5, 2, 40, 58, 60, 57, 25, 41, 0, 0, 2, 0, 1},
        {-4, 1, 44, 60, 58, 57, 19, 46, 0, 0, 2, 0, 1},
        {-3, 1, 48, 59, 56, 57, 14, 51, 0, 0, 2, 0, 1},
        {-2, 0, 51, 58, 54, 57, 10, 56, 0, 0, 2, 1, 1},
        {-1, 0, 55, 57, 52, 57, 7, 61, 0, 0, 2, 2, 0},
        {0, 0, 57, 56, 51, 57, 5, 65, 0, 0, 2, 3, 0},  // ball arrives, new ball
    };
    const Key& k = kKeys[std::clamp(frame, 0, 13)];
    GorskPose p;
    p.lean = k.lean;
    p.sink = k.sink;
    p.hand = Point{k.hx, k.hy};
    p.guide = Point{k.gx, k.gy};
    p.ball = Point{k.bx, k.by};
    p.lift = k.lift;
    p.smear = k.smear;
    p.trail = k.trail;
    p.sparkle = k.sparkle;
    p.face = k.face;
    return p;
}

void drawGorsk(Canvas& canvas, const GorskPose& p, const GorskPose* previous) {
    using namespace palette;
    const int w = static_cast<int>(canvas.width());
    const int h = static_cast<int>(canvas.height());
    PixelGrid figure(w, h);

    const double bodyX = kFeetX + p.lean;
    const double bodyY = 52 + p.sink;
    const Point headC{kFeetX - 2 + p.lean * 1.3, 28 + p.sink};
    const Point nearShoulder{bodyX + 3, bodyY - 9};
    const Point farShoulder{bodyX - 5, bodyY - 10};

    fighter::groundShadow(figure, kFeetX, kFeetY, 16);

    // Far arm (behind the body): the guiding hand that points at the cell.
    fighter::arm(figure, farShoulder, p.guide, 10, 10, -1, kHoodie.darker(0.15),
                 kSkin.darker(0.15));

    // Legs: long, in slim purple trousers, white sneakers with pink soles.
    for (int side : {1, -1}) {
        const double lift = side < 0 ? p.lift : 0;
        const Point hip{bodyX + side * 4, bodyY + 10};
        const Point foot{kFeetX + side * 7 - lift * 1.5, kFeetY - 3 - lift * 2};
        const Point knee = fighter::joint(hip, foot, 10, 10, 1);
        PixelGrid leg(w, h);
        const Color c = side > 0 ? kPants.darker(0.15) : kPants;
        leg.line(hip.x, hip.y, knee.x, knee.y, 6, c);
        leg.line(knee.x, knee.y, foot.x, foot.y, 5.5, c);
        figure.addPart(leg);
        PixelGrid shoe(w, h);
        shoe.fillEllipse(foot.x - 2, foot.y + 0.5, 5.5, 2.8, kShoe);
        shoe.fillRect(static_cast<int>(foot.x) - 8, static_cast<int>(foot.y) + 2, 11, 1,
                      pinkStrong);
        shoe.shade(1, 1, 0.0, 0.12);
        figure.addPart(shoe, false);
    }

    // Hood, bunched up behind the neck.
    {
        PixelGrid hood(w, h);
        hood.fillEllipse(headC.x + 6, headC.y + 8, 7, 5, kHoodie.darker(0.1));
        figure.addPart(hood);
    }

    // Hoodie: broad shoulders narrowing to the hem, a pouch pocket and a pink ribbon.
    {
        PixelGrid torso(w, h);
        const double x = bodyX;
        const double y = bodyY;
        torso.fillPolygon({{x - 12, y - 11}, {x + 11, y - 11}, {x + 10, y + 12}, {x - 10, y + 12}},
                          kHoodie);
        torso.fillEllipse(x - 0.5, y - 10, 12, 4, kHoodie);
        torso.fillEllipse(x, y + 11, 10, 2.5, kHoodie);
        torso.shade(1, 3, 0.3, 0.2);
        const int bx = static_cast<int>(std::floor(x));
        const int by = static_cast<int>(std::floor(y));
        // Ribbing at the hem.
        for (int xx = bx - 10; xx <= bx + 10; ++xx) {
            if (torso.filled(xx, by + 10)) {
                torso.set(xx, by + 10, kHoodie.darker(0.3));
            }
        }
        // Pocket.
        for (int xx = bx - 6; xx <= bx + 5; ++xx) {
            torso.set(xx, by + 3, kHoodie.darker(0.35));
        }
        torso.set(bx - 7, by + 4, kHoodie.darker(0.35));
        torso.set(bx + 6, by + 4, kHoodie.darker(0.35));
        // Awareness ribbon on the chest.
        fighter::ribbon(torso, bx - 6, by - 9, palette::pinkStrong);
        // Hood strings.
        torso.set(bx - 7, by - 8, cream);
        torso.set(bx - 7, by - 7, cream);
        torso.set(bx - 7, by - 6, cream);
        torso.outline();
        figure.stamp(torso);
    }

    // Head: brown skin, pink beanie with a white pom-pom, looking left.
    {
        PixelGrid head(w, h);
        head.fillEllipse(headC.x, headC.y, 9.5, 10, kSkin);
        head.fillEllipse(headC.x - 9, headC.y + 1.5, 2, 2.2, kSkin);  // nose
        head.shade(1, 2, 0.25, 0.2);
        const int hx = static_cast<int>(std::floor(headC.x));
        const int hy = static_cast<int>(std::floor(headC.y));
        head.outline();
        // Ear.
        head.set(hx + 3, hy + 1, kSkin.darker(0.3));
        head.set(hx + 3, hy + 2, kSkin.darker(0.3));
        // Eyes.
        for (int ex : {hx - 4, hx - 8}) {
            if (p.face == 1) {
                head.fillRect(ex - 1, hy - 1, 2, 2, white);
                head.set(ex - 1, hy - 1, plum);
                head.set(ex - 1, hy - 3, plum);
                head.set(ex, hy - 3, plum);
                head.set(ex + 1, hy - 4, plum);
            } else if (p.face == 2) {
                head.set(ex - 1, hy - 1, plum);
                head.set(ex, hy - 1, plum);
                head.set(ex + 1, hy - 2, plum);
            } else {
                head.fillRect(ex - 1, hy - 2, 2, 3, white);
                head.fillRect(ex - 1, hy - 1, 1, 2, plum);
            }
        }
        // Mouth.
        if (p.face == 2) {
            head.fillRect(hx - 8, hy + 4, 5, 3, plum);
            head.fillRect(hx - 7, hy + 5, 3, 1, pinkDeep);
        } else if (p.face == 1) {
            head.fillRect(hx - 8, hy + 5, 4, 1, plum);
        } else {
            head.fillRect(hx - 8, hy + 5, 4, 1, plum);
            head.set(hx - 9, hy + 4, plum);
        }
        figure.stamp(head);

        PixelGrid beanie(w, h);
        beanie.fillEllipse(headC.x + 0.5, headC.y - 6, 10.5, 7, kBeanie);
        for (int yy = hy - 4; yy < h; ++yy) {
            for (int xx = 0; xx < w; ++xx) {
                beanie.clear(xx, yy);
            }
        }
        beanie.fillRect(hx - 10, hy - 6, 22, 3, kBeanie.darker(0.2));
        beanie.shade(1, 1, 0.35, 0.15);
        for (int xx = hx - 8; xx <= hx + 9; xx += 3) {
            beanie.set(xx, hy - 6, kBeanie.darker(0.35));
            beanie.set(xx, hy - 5, kBeanie.darker(0.35));
        }
        figure.addPart(beanie, false);
        PixelGrid pom(w, h);
        pom.fillEllipse(headC.x + 3, headC.y - 14, 3, 3, white);
        pom.shade(1, 1, 0.0, 0.12);
        figure.addPart(pom, false);
    }

    const bool flying = p.trail > 0;

    // Trail of the throwing hand as it comes over the top.
    if (p.smear && previous) {
        for (double s = 0; s <= 0.9; s += 0.03) {
            const double x = previous->hand.x + (p.hand.x - previous->hand.x) * s;
            const double y =
                previous->hand.y + (p.hand.y - previous->hand.y) * s - 6 * std::sin(s * 3.14);
            for (int d = -2; d <= 2; ++d) {
                const int px = static_cast<int>(std::floor(x));
                const int py = static_cast<int>(std::floor(y)) + d;
                if (!figure.filled(px, py)) {
                    figure.set(px, py, std::abs(d) == 2 ? pinkLight : cream);
                }
            }
        }
    }

    // Near arm, the throwing one.
    fighter::arm(figure, nearShoulder, p.hand, 10, 10, p.hand.x > nearShoulder.x ? -1 : 1, kHoodie,
                 kSkin);

    // The ball: held in front of the throwing hand, or flying to the cell.
    if (!flying && p.ball.x > kNoBall) {
        fighter::fenzoBall(figure, p.ball);
    }
    if (flying) {
        if (previous) {
            // Fading dots along the path the ball just flew.
            for (int i = 1; i <= 3; ++i) {
                const double s = i / 4.0;
                const Point dot{p.ball.x + (previous->ball.x - p.ball.x) * s,
                                p.ball.y + (previous->ball.y - p.ball.y) * s};
                const Color c = i == 1 ? pinkMid : (i == 2 ? pinkLight : white);
                const int r = i == 1 ? 2 : 1;
                PixelGrid dotLayer(w, h);
                dotLayer.fillEllipse(dot.x, dot.y, r, r, c);
                figure.stamp(dotLayer);
            }
        }
        fighter::fenzoBall(figure, p.ball);
    }
    if (p.sparkle > 0) {
        // A new ball gathering in the hand: sparkle first, then the ball itself.
        const Point at{p.hand.x - 2, p.hand.y - 4};
        if (p.sparkle < 3) {
            fighter::sparkle(figure, at, p.sparkle + 1, pinkMid);
        } else {
            fighter::fenzoBall(figure, at);
        }
    }

    figure.draw(canvas);
}

}  // namespace

void paintGorsk(Canvas& canvas, bool throwing, int frame, int /*frameCount*/) {
    if (!throwing) {
        drawGorsk(canvas, idlePose(frame), nullptr);
        return;
    }
    const GorskPose pose = throwPose(frame);
    const GorskPose before = throwPose(frame - 1);
    drawGorsk(canvas, pose, frame > 0 ? &before : nullptr);
}

}  // namespace assetgen::art
