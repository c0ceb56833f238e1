#include "CellBoss.h"

#include <cmath>
#include <numbers>

#include "PixelGrid.h"

namespace assetgen::art {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kBaseX = 45;
constexpr int kBaseY = 53;
/// The arena floor under a plum shade, opaque so the cell stays crisp.
const Color kShadow = palette::pinkDeep.mix(palette::plum, 0.55);

}  // namespace

void paintCellBoss(Canvas& canvas, int frame, int frameCount) {
    using namespace palette;
    const int w = static_cast<int>(canvas.width());
    const int h = static_cast<int>(canvas.height());
    const double t = frameCount > 0 ? static_cast<double>(frame) / frameCount : 0.0;
    const double wave = std::sin(2 * kPi * t);
    // Squash and stretch around a fixed base: wider when lower.
    const double rx = 20.0 + 1.6 * wave;
    const double ry = 16.5 - 1.6 * wave;
    const double cx = kBaseX;
    const double cy = kBaseY - ry;
    const Color body = cellPurple;

    PixelGrid figure(w, h);

    // Ground shadow, widening as the body squashes.
    figure.fillShadow(cx, kBaseY + 1.5, rx + 3, 3.0, kShadow);

    // Stubby feet, peeking out under the body.
    for (int side : {-1, 1}) {
        PixelGrid foot(w, h);
        foot.fillEllipse(cx + side * 9, kBaseY - 1.5, 5, 2.5, body.darker(0.2));
        figure.addPart(foot);
    }

    // Arms: they wave in opposite phase, fists up, taunting.
    for (int side : {-1, 1}) {
        const double swing = std::sin(2 * kPi * t + (side < 0 ? 0.0 : kPi));
        const double sx = cx + side * (rx - 3);
        const double sy = cy + 2;
        const double hx = cx + side * (rx + 9);
        const double hy = cy - 5 - 5 * swing;
        PixelGrid arm(w, h);
        arm.line(sx, sy, hx, hy, 4, body);
        arm.fillEllipse(hx, hy, 3.2, 3.2, body.lighter(0.1));
        figure.addPart(arm);
    }

    // Knobbed spikes over the top, swaying with the jiggle; the body hides their roots.
    for (int i = 0; i < 6; ++i) {
        // Over the top only, clear of the arms at the sides.
        const double a = kPi * (-0.84 + 0.136 * i) + 0.1 * std::sin(2 * kPi * t + i);
        const double reach = 1.0 + 5.5 / std::max(rx, ry);
        const double tipX = cx + std::cos(a) * rx * reach;
        const double tipY = cy + std::sin(a) * ry * reach;
        PixelGrid spike(w, h);
        spike.line(cx + std::cos(a) * rx * 0.7, cy + std::sin(a) * ry * 0.7, tipX, tipY, 2.5,
                   body.darker(0.15));
        spike.fillEllipse(tipX, tipY, 2.2, 2.2, body.lighter(0.25));
        figure.addPart(spike);
    }

    // Lumpy body: bumps that travel round the rim over the loop.
    std::vector<std::pair<double, double>> rim;
    const int steps = 72;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * kPi * i / steps;
        const double bump =
            0.07 * std::sin(9 * a + 2 * kPi * t) + 0.03 * std::sin(4 * a - 2 * kPi * t);
        double x = cx + rx * (1 + bump) * std::cos(a);
        double y = cy + ry * (1 + bump) * std::sin(a);
        y = std::min(y, static_cast<double>(kBaseY));
        rim.emplace_back(x, y);
    }
    PixelGrid blob(w, h);
    blob.fillPolygon(rim, body);
    // Three tones lit from the top left: a bright cap, the body colour, a shadowed rim.
    const double lx = cx - rx * 0.3;
    const double ly = cy - ry * 0.35;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!blob.filled(x, y)) {
                continue;
            }
            const double d = std::hypot((x + 0.5 - lx) / rx, (y + 0.5 - ly) / ry);
            if (d < 0.45) {
                blob.set(x, y, body.lighter(0.18));
            } else if (d > 1.02) {
                blob.set(x, y, body.darker(0.25));
            }
        }
    }
    blob.shade(1, 2, 0.2, 0.2);
    // Darker spots, lower right, and a few pale pits.
    const Color spot = body.darker(0.35);
    blob.paintEllipseOver(cx + rx * 0.55, cy + ry * 0.45, 3.5, 2.5, spot);
    blob.paintEllipseOver(cx - rx * 0.62, cy + ry * 0.5, 2.5, 2, spot);
    blob.paintEllipseOver(cx + rx * 0.3, cy - ry * 0.7, 2, 1.6, spot);
    blob.paintEllipseOver(cx - rx * 0.35, cy - ry * 0.62, 1.6, 1.3, spot);
    // Gloss, top left.
    blob.paintEllipseOver(cx - rx * 0.55, cy - ry * 0.45, 2.5, 1.5, body.lighter(0.6));
    blob.outline();
    figure.stamp(blob);

    // Angry eyes: they glance towards one fighter, then the other.
    const int glance = (frame * 2 / std::max(1, frameCount)) == 0 ? -1 : 1;
    const int eyeY = static_cast<int>(std::lround(cy - 4));
    for (int side : {-1, 1}) {
        const int ex = static_cast<int>(std::lround(cx + side * 7.5));
        PixelGrid eye(w, h);
        eye.fillEllipse(ex, eyeY + 0.5, 4.2, 4.6, white);
        eye.outline();
        eye.fillRect(ex - 1 + glance, eyeY - 1 + 1, 2, 3, plum);
        eye.set(ex - 1 + glance, eyeY, white);
        figure.stamp(eye);
        // Brow slanting down to the middle.
        for (int i = 0; i < 7; ++i) {
            const int bx = ex + side * (3 - i);
            const int by = eyeY - 6 + (i * 3) / 6;
            figure.set(bx, by, plum);
            figure.set(bx, by - 1, plum);
        }
    }

    // Mouth: a jagged grin that opens and closes; tongue out at the widest.
    const double open = 0.5 + 0.5 * std::sin(2 * kPi * t * 2);
    const int mouthW = 14;
    const int mouthX = static_cast<int>(std::lround(cx - mouthW / 2.0));
    const int mouthY = static_cast<int>(std::lround(cy + 5));
    const int mouthH = 2 + static_cast<int>(std::lround(3 * open));
    figure.fillRect(mouthX - 1, mouthY - 1, mouthW + 2, mouthH + 2, plum);
    figure.fillRect(mouthX, mouthY, mouthW, mouthH, pinkDeep.darker(0.45));
    for (int i = 0; i < mouthW; i += 3) {
        figure.set(mouthX + i + 1, mouthY, white);
        figure.set(mouthX + i + 2, mouthY, white);
        figure.set(mouthX + i + 1, mouthY + 1, white);
    }
    if (open > 0.6) {
        const int tx = mouthX + mouthW / 2 - 2 + glance * 2;
        PixelGrid tongue(w, h);
        tongue.fillEllipse(tx + 2.5, mouthY + mouthH + 0.5, 2.8, 2.4, pinkMid);
        tongue.fillRect(tx + 1, mouthY + mouthH - 1, 3, 2, pinkMid);
        tongue.shade(1, 1);
        tongue.outline();
        figure.stamp(tongue);
        figure.set(tx + 2, mouthY + mouthH + 1, pinkDeep);
    }

    figure.draw(canvas);
}

}  // namespace assetgen::art
