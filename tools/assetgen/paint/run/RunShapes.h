#pragma once

#include <vector>

#include "../../Canvas.h"

/// Drawing pieces shared by the pictures of the run.
namespace assetgen::art::run {

inline constexpr double kPi = 3.14159265358979323846;

/// One round lobe of a cloud, bush or foam bank.
struct Puff {
    double x = 0;
    double y = 0;
    double r = 0;
    bool gloss = false;  ///< gets a small white highlight on its upper left
};

/// An axis-aligned box that joins the lobes into one body (the solid part of a strip).
struct Slab {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

/// How a cloud-like body is painted: a shade colour that stays visible as a crescent on the
/// lower right of every lobe, a lit body (vertical gradient between gradTop and gradBottom,
/// in picture y) and one outline around the whole union.
struct CloudStyle {
    Color lightTop;
    Color lightBottom;
    double gradTop = 0;
    double gradBottom = 1;
    Color shade;
    Color outline = palette::plum;
    double outlineWidth = 1.5;  ///< the visible width, outside the body
    double lightDx = -1.2;      ///< where the lit copy of each lobe sits relative to it
    double lightDy = -1.8;
    double lightShrink = 0.6;
    Color gloss = palette::white.withAlpha(0.7);
    /// Horizontal period of a tiling strip: every shape is also drawn shifted by ± period,
    /// so the left and right edges match. 0 for a picture that does not tile.
    double period = 0;
};

/// Appends the union of `puffs` and `slabs` (with the period copies) to the current path.
void addCloudPath(Canvas& c, const std::vector<Puff>& puffs, const std::vector<Slab>& slabs,
                  double period, double grow = 0.0);

void paintCloud(Canvas& c, const std::vector<Puff>& puffs, const std::vector<Slab>& slabs,
                const CloudStyle& style);

/// The horizontal offsets a shape of half-width `reach` at x needs so that a strip of width
/// `period` tiles: 0 always, ± period where the shape crosses an edge.
std::vector<double> wrapOffsets(double x, double reach, double period);

/// A soft round glow: `color` at the centre fading to transparent at radius r.
void glow(Canvas& c, double cx, double cy, double r, Color color, double coreAlpha = 1.0,
          double midAt = 0.35, double midAlpha = 0.45);

/// Eased interpolation helpers on [0, 1].
double smooth(double t);
double clamp01(double t);

/// A four-pointed twinkle star of outer radius r.
void sparkle(Canvas& c, double cx, double cy, double r, Color color);

}  // namespace assetgen::art::run
