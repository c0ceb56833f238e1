#pragma once

namespace assetgen::art::hero {

/// A point inside the hero's 47 × 41 box.
struct Pt {
    double x = 0;
    double y = 0;
};

}  // namespace assetgen::art::hero
