#pragma once

namespace assetgen::art::run {

/// An axis-aligned box that joins the lobes into one body (the solid part of a strip).
struct Slab {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

}  // namespace assetgen::art::run
