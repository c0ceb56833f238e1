#pragma once

#include <vector>

#include "../../Canvas.h"

/// Vector pieces shared by several home pictures. Sizes in points.
namespace assetgen::art::home {

/// One round bump of a fluffy shape (cloud, fleece).
struct Puff {
    double x;
    double y;
    double r;
};

/// Fills the union of the puffs (and, when bandBottom > bandTop, of the rectangle from
/// bandTop down to bandBottom across [bandLeft, bandRight]) with a vertical gradient from
/// `top` at y0 to `bottom` at y1, with an outline of `lineWidth` drawn only around the
/// union's outside.
struct PuffStyle {
    Color top;
    Color bottom;
    double y0;
    double y1;
    Color line;
    double lineWidth = 1.5;
};
void paintPuffs(Canvas& c, const std::vector<Puff>& puffs, const PuffStyle& style);

/// A scalloped band of cloud along the whole width, bumps of radius about `bump` whose
/// tops sit near `top`, filled down to `bottom`. `seed` varies the bumps.
void paintCloudBank(Canvas& c, double top, double bottom, double bump, const PuffStyle& style,
                    const char* seed, double left, double right);

/// Four-pointed twinkle centred on (cx, cy) with arm length r.
void sparkle(Canvas& c, double cx, double cy, double r, Color color);

/// The awareness ribbon (a loop with two crossed tails) of height h centred on (cx, cy).
void awarenessRibbon(Canvas& c, double cx, double cy, double h, Color body);

}  // namespace assetgen::art::home
