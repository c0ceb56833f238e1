#pragma once

#include "../../Color.h"

namespace assetgen::art::hazards {

/// How one variant of cancer cell is shaped and which face it pulls. The four run variants
/// differ in silhouette as well as in colour, so they stay apart in grey.
struct CellLook {
    enum class Mouth { Frown, Teeth, Grimace };

    Color body;
    int lumps = 6;           ///< big bumps round the body (0 = none)
    double lumpAmp = 0.1;    ///< their height, a share of the radius
    int spikes = 0;          ///< soft spikes (0 = a lumpy cell)
    double spikeLen = 0.25;  ///< spike length, a share of the radius
    int spots = 3;           ///< darker spots, lower right first
    Mouth mouth = Mouth::Frown;
    double browTilt = 1.0;  ///< 1 = the usual angry slant
};

/// The four variants of the run, in the order of their names "cancer1" … "cancer4".
CellLook runCellLook(int variant);

}  // namespace assetgen::art::hazards
