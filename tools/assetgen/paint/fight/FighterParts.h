#pragma once

#include "../../Color.h"
#include "PixelGrid.h"

/// Body parts shared by the two fighters, drawn onto a figure as outlined, shaded layers.
namespace assetgen::art::fighter {

struct Point {
    double x = 0;
    double y = 0;
};

/// The elbow (or knee) of a two-segment limb from `root` to `tip` with segment lengths
/// `upper` and `lower`; `bend` (+1 or −1) chooses the side the joint points to.
Point joint(Point root, Point tip, double upper, double lower, int bend);

/// An arm from the shoulder to the hand: a sleeve over the upper arm, a bare forearm and a
/// round hand, as one outlined part.
void arm(PixelGrid& figure, Point shoulder, Point hand, double upper, double lower, int bend,
         Color sleeve, Color skin);

/// The plum shadow under a fighter's feet, in opaque pixels.
void groundShadow(PixelGrid& figure, double cx, double y, double rx);

/// The glowing pink ball Gorsk throws, radius about 3.5 points, centred on `at`.
void fenzoBall(PixelGrid& figure, Point at);

/// The awareness ribbon, 5 × 7 points, top-left at (x, y).
void ribbon(PixelGrid& figure, int x, int y, Color color);

/// A four-pointed pixel sparkle of `size` (arm length) centred on `at`.
void sparkle(PixelGrid& figure, Point at, int size, Color color);

}  // namespace assetgen::art::fighter
