#pragma once

#include <cstdint>

#include "../../Canvas.h"

/// Small drawing pieces the card previews share. Sizes in points.
namespace assetgen::art::cards {

/// The run's pink sky (deep pink at the top, pale near the horizon, a hint of blue low down)
/// filling (0, 0, w, h).
void pinkSky(Canvas& c, double w, double h);

/// A cumulus cloud with a flat base: `w` wide and `h` high, its base centred on (cx, baseY),
/// shaded from `top` to `bottom` with an outline of `line` points.
void puffCloud(Canvas& c, double cx, double baseY, double w, double h, Color top, Color bottom,
               double line = 1.5);

/// A four-pointed twinkle of radius r.
void sparkle(Canvas& c, double cx, double cy, double r, Color color);

/// A chunky outlined "+" of the given overall size.
void plusMark(Canvas& c, double cx, double cy, double size, Color body);

/// Alternating light rays around (cx, cy), reaching radius r.
void sunburst(Canvas& c, double cx, double cy, double r, int rays, Color color);

/// A small awareness ribbon, `height` tall, its top centred on (cx, top).
void ribbon(Canvas& c, double cx, double top, double height);

/// A chunky block arrow, outlined, pointing from `baseY` to `tipY` (up when tipY < baseY),
/// centred on x = cx; `width` is the head's width, the shaft is half of it.
void blockArrow(Canvas& c, double cx, double tipY, double baseY, double width, Color body);

/// A motion streak from (x0, y0) to (x1, y1), thick and solid at the start, thin and faded
/// at the end.
void streak(Canvas& c, double x0, double y0, double x1, double y1, double width, Color color);

/// A small feathered wing of three rounded feathers, `size` points long, rooted at (x, y)
/// and spreading to the right (side 1) or to the left (side -1).
void wing(Canvas& c, double x, double y, double size, int side);

/// A tiny deterministic generator for scatter, so a picture is the same on every run.
inline double nextUnit(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xFFFFFF) / static_cast<double>(0x1000000);
}

}  // namespace assetgen::art::cards
