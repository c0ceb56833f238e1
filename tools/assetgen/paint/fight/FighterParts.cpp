/*
 * Body parts and props drawn onto a fighter's pixel grid. The arm and the ball are built in a grid
 * of their own and then merged, so shading and outlining work on that part alone; the shadow,
 * ribbon and sparkle go straight onto the grid they are given.
 */
#include "FighterParts.h"

#include <algorithm>
#include <cmath>

namespace assetgen::art::fighter {

// Finds the elbow from the two bone lengths by the law of cosines; bend (1 or -1) picks the side.
// With both bones 8 and a tip 10 straight ahead, along is 5 and across about 6.24, so bend 1 puts
// the elbow at (5, 6.24), below the line because y grows downwards.
Point joint(Point root, Point tip, double upper, double lower, int bend) {
    const double dx = tip.x - root.x;
    const double dy = tip.y - root.y;
    const double reach = std::max(1e-6, std::hypot(dx, dy));
    // Keeps the triangle solvable when the tip is too near or too far. The tip itself is not
    // moved, so a hand out of reach gets a longer forearm.
    const double d = std::clamp(reach, std::abs(upper - lower) + 0.01, upper + lower - 0.01);
    // Distance along the root-tip line to the foot of the joint, then the offset across it.
    const double along = (upper * upper - lower * lower + d * d) / (2 * d);
    const double across = std::sqrt(std::max(0.0, upper * upper - along * along));
    const double ux = dx / reach;
    const double uy = dy / reach;
    return Point{root.x + ux * along - uy * across * bend,
                 root.y + uy * along + ux * across * bend};
}

void arm(PixelGrid& figure, Point shoulder, Point hand, double upper, double lower, int bend,
         Color sleeve, Color skin) {
    const Point elbow = joint(shoulder, hand, upper, lower, bend);
    PixelGrid part(figure.width(), figure.height());
    part.line(elbow.x, elbow.y, hand.x, hand.y, 4, skin);
    part.fillEllipse(hand.x, hand.y, 2.8, 2.8, skin);
    // The sleeve comes after the skin so that it covers the elbow end of the forearm.
    part.line(shoulder.x, shoulder.y, elbow.x, elbow.y, 5, sleeve);
    part.fillEllipse(shoulder.x, shoulder.y, 3.2, 3.2, sleeve);
    figure.addPart(part);
}

void groundShadow(PixelGrid& figure, double cx, double y, double rx) {
    // The same colour mix as the cell's shadow in CellBoss.cpp; change both together or the
    // shadows stop matching.
    figure.fillShadow(cx, y, rx, 2.2, palette::pinkDeep.mix(palette::plum, 0.55));
}

void fenzoBall(PixelGrid& figure, Point at) {
    using namespace palette;
    PixelGrid ball(figure.width(), figure.height());
    ball.fillEllipse(at.x, at.y, 3.6, 3.6, pinkStrong);
    ball.shade(1, 2, 0.45, 0.3);
    ball.set(static_cast<int>(std::floor(at.x)) - 2, static_cast<int>(std::floor(at.y)) - 2, white);
    ball.set(static_cast<int>(std::floor(at.x)) - 1, static_cast<int>(std::floor(at.y)) - 2, white);
    ball.set(static_cast<int>(std::floor(at.x)) - 2, static_cast<int>(std::floor(at.y)) - 1, white);
    ball.outline();
    figure.stamp(ball);
}

void ribbon(PixelGrid& figure, int x, int y, Color color) {
    static const char* const kRows[] = {".###.", "#...#", "#...#", ".#.#.",
                                        "..#..", ".#.#.", "#...#"};
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (kRows[r][c] == '#') {
                figure.set(x + c, y + r, color);
            }
        }
    }
}

void sparkle(PixelGrid& figure, Point at, int size, Color color) {
    const int x = static_cast<int>(std::floor(at.x));
    const int y = static_cast<int>(std::floor(at.y));
    figure.set(x, y, palette::white);
    for (int i = 1; i <= size; ++i) {
        // The outermost pixel of each ray is paler, so the points fade out.
        const Color c = i == size ? color.mix(palette::white, 0.4) : color;
        figure.set(x + i, y, c);
        figure.set(x - i, y, c);
        figure.set(x, y + i, c);
        figure.set(x, y - i, c);
    }
}

}  // namespace assetgen::art::fighter
