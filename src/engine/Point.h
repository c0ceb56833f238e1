#pragma once

namespace pf {

/// A position or size in points (the 480 × 320 design space), unless a caller says pixels.
struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

}  // namespace pf
