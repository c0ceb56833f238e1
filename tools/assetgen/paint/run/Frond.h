#pragma once

namespace assetgen::art::run {

/// One palm frond hanging from a canopy: it leaves its stem at (x, y) along `angle`
/// (radians, 0 = right, π/2 = down), is `length` long, its tip sagging `droop` points below
/// the straight line, and `width` across its leaflets at the widest.
struct Frond {
    double x = 0;
    double y = 0;
    double angle = 0;
    double length = 0;
    double droop = 0;
    double width = 0;
};

}  // namespace assetgen::art::run
