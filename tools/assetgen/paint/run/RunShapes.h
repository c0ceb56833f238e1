#pragma once

#include <vector>

#include "../../Canvas.h"
#include "CloudStyle.h"
#include "Puff.h"
#include "Slab.h"

/// Drawing pieces shared by the pictures of the run.
namespace assetgen::art::run {

inline constexpr double kPi = 3.14159265358979323846;

/// The repeat of a tiling strip `width` points wide. The game lays strip segments one point
/// closer than their width (each overlaps the previous by a point), so the picture repeats
/// every width − 1 points: the overlapped column is then the same on both segments, and
/// laid edge to edge the strip is still off by less than one column.
constexpr double stripPeriod(double width) {
    return width - 1.0;
}

/// The horizontal offsets every shape of a strip is drawn at: 0 alone when `period` is 0
/// (a picture that does not tile), else −period, 0 and +period, so whatever leaves one edge
/// comes back in at the other.
std::vector<double> wrapOffsets(double period);

/// Appends the union of `puffs` and `slabs` (with the period copies) to the current path,
/// every piece grown by `grow`.
void addCloudPath(Canvas& c, const std::vector<Puff>& puffs, const std::vector<Slab>& slabs,
                  double period, double grow = 0.0);

/// A cloud-like body: one outline around the union, a lit body and a shade crescent on the
/// lower right of every lobe, gloss on the lobes that ask for it.
void paintCloud(Canvas& c, const std::vector<Puff>& puffs, const std::vector<Slab>& slabs,
                const CloudStyle& style);

/// Fills the valleys between neighbouring lobes of a strip (ordered by x over one period)
/// with smaller lobes: each sits midway between two neighbours, `dy` off their mean height,
/// with `rFactor` times their mean radius. The last lobe's neighbour is the first one a period on.
std::vector<Puff> withValleyLobes(const std::vector<Puff>& puffs, double period, double dy,
                                  double rFactor);

/// Boxes joining every lobe to the body of its strip: each runs from the lobe's centre to
/// `toY` (above the strip for a ceiling, below it for a floor) as wide as the lobe. They close
/// the small pockets that neighbouring lobes and the body would otherwise leave between them
/// (which would show as specks of outline or shade inside the strip).
std::vector<Slab> lobeStems(const std::vector<Puff>& puffs, double toY);

/// A soft round glow: `color` at the centre fading to transparent at radius r.
void glow(Canvas& c, double cx, double cy, double r, Color color, double coreAlpha = 1.0,
          double midAt = 0.35, double midAlpha = 0.45);

/// A four-pointed twinkle star of outer radius r.
void sparkle(Canvas& c, double cx, double cy, double r, Color color);

}  // namespace assetgen::art::run
