/*
 * Paints one frame of a play-once explosion, working everything out from the frame's place in the
 * run and keeping nothing between calls. The first frame is a lone flash. Later frames gather
 * puffs and a central ball in one grid, outline it, thin it once it has turned to smoke, stamp it
 * and set sparks on top. The puff layout is regenerated identically each time, so puffs keep their
 * directions from frame to frame.
 */
#include "FenzoBurst.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "PixelGrid.h"

namespace assetgen::art {

namespace {

constexpr double kPi = std::numbers::pi;

/// Fixed puff layout: direction, distance and size factors, the same every build.
struct Puff {
    double angle;
    double reach;
    double size;
};

std::vector<Puff> puffLayout() {
    // Xorshift generator: the seed must not be zero, or every draw would be zero. Each draw is the
    // low 16 bits scaled to 0..1.
    std::uint32_t state = 0x9E3779B9u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state & 0xFFFF) / 65535.0;
    };
    std::vector<Puff> puffs;
    const int count = 7;
    for (int i = 0; i < count; ++i) {
        // Braces evaluate left to right, so the draws go to angle, reach and size in that order.
        // The jitter is at most 0.3 of a slot, which keeps neighbouring puffs from sharing a
        // direction.
        puffs.push_back(
            Puff{2 * kPi * (i + 0.3 * next()) / count, 0.75 + 0.35 * next(), 0.8 + 0.4 * next()});
    }
    return puffs;
}

}  // namespace

void paintFenzoBurst(Canvas& canvas, int frame, int frameCount) {
    using namespace palette;
    const int w = static_cast<int>(canvas.width());
    const int h = static_cast<int>(canvas.height());
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    // Dividing by frameCount - 1 lets the last frame reach t = 1: with 11 frames, frame 5 gives
    // 0.5. A single frame stays at 0 and shows the flash.
    const double t = frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) : 0.0;
    PixelGrid figure(w, h);

    // Fire colours cool from white-hot to deep pink, then to pale smoke.
    const double heat = std::clamp(1.0 - t * 1.6, 0.0, 1.0);
    // Heat runs out at t = 0.625, so the fire has cooled almost fully when smoke takes over at
    // 0.62.
    const bool smoke = t > 0.62;
    const double fade = smoke ? (t - 0.62) / 0.38 : 0.0;
    const Color outer = smoke ? pinkLight.mix(cream, fade) : pinkStrong.mix(pinkMid, heat);
    const Color inner = smoke ? cream : pinkLight.mix(white, heat);
    const Color core = smoke ? white : white.mix(flameHot, 1.0 - heat);

    const double grow = std::sin(std::min(1.0, t / 0.45) * kPi / 2);  // 0 → 1 fast, then holds
    const double shrink = t < 0.5 ? 1.0 : 1.0 - (t - 0.5) / 0.5;      // puffs thin out
    const double spread = 5 + 7 * grow + 4 * t;

    if (frame == 0) {
        // The flash: a small white star.
        PixelGrid flash(w, h);
        flash.fillEllipse(cx, cy, 6, 6, white);
        flash.fillRect(static_cast<int>(cx) - 11, static_cast<int>(cy) - 1, 22, 2, white);
        flash.fillRect(static_cast<int>(cx) - 1, static_cast<int>(cy) - 11, 2, 22, white);
        flash.outline(pinkStrong);
        flash.outline();
        figure.stamp(flash);
        figure.draw(canvas);
        return;
    }

    // Puffs round the rim, then the central ball, all in one outlined silhouette.
    PixelGrid cloud(w, h);
    const std::vector<Puff> puffs = puffLayout();
    // The ball swells from 4.5 to 12 by t = 0.45, then shrinks as smoke: at t = 0.8 the factor is
    // 0.604, giving about 7.2.
    const double coreR = (4.5 + 7.5 * grow) * (smoke ? std::max(0.0, 1.0 - (t - 0.62) * 2.2) : 1.0);
    for (const Puff& p : puffs) {
        const double r = (3 + 4.5 * grow) * p.size * (0.35 + 0.65 * shrink);
        if (r < 1.2) {
            continue;
        }
        const double d = spread * p.reach;
        const double px = cx + std::cos(p.angle) * d;
        const double py = cy + std::sin(p.angle) * d - (smoke ? 4 * t : 0);
        cloud.fillEllipse(px, py, r, r, outer);
        cloud.paintEllipseOver(px - r * 0.25, py - r * 0.25, r * 0.6, r * 0.6, inner);
    }
    if (coreR > 1.0) {
        cloud.fillEllipse(cx, cy, coreR, coreR, outer);
        cloud.paintEllipseOver(cx - coreR * 0.15, cy - coreR * 0.2, coreR * 0.7, coreR * 0.7,
                               inner);
        if (!smoke) {
            cloud.paintEllipseOver(cx - coreR * 0.2, cy - coreR * 0.25, coreR * 0.38, coreR * 0.38,
                                   core);
        }
    }
    cloud.outline(smoke ? plum.mix(pinkLight, 0.35 + 0.4 * fade) : plum);
    if (smoke) {
        // The smoke thins out by losing whole pixels, so the burst stays crisp.
        cloud.thin(0.5 * fade);
    }
    figure.stamp(cloud);

    // Sparks flung outwards while it is hot.
    if (t < 0.8) {
        for (int i = 0; i < 8; ++i) {
            const double a = 2 * kPi * (i + 0.5) / 8;
            // The square root makes sparks start fast and slow down, while the 6 * t * t below
            // pulls them down ever faster.
            const double d = 11 + 10 * std::sqrt(t);
            const int x = static_cast<int>(std::floor(cx + std::cos(a) * d));
            const int y = static_cast<int>(std::floor(cy + std::sin(a) * d + 6 * t * t));
            const Color c = i % 2 == 0 ? flameHot : white;
            figure.set(x, y, c);
            const Color trail = c.mix(pinkLight, 0.5);
            figure.set(x + (std::cos(a) > 0 ? -1 : 1), y, trail);
            if (t < 0.4) {
                figure.set(x, y + (std::sin(a) > 0 ? -1 : 1), trail);
            }
        }
    }

    figure.draw(canvas);
}

}  // namespace assetgen::art
