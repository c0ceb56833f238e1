#pragma once

#include <cmath>

namespace pf {

/// The nearest whole number, halves upward (2.5 gives 3, -2.5 gives -2), in the type given:
/// layouts round their points with it.
inline float roundHalfUp(float v) {
    return std::floor(v + 0.5f);
}
inline double roundHalfUp(double v) {
    return std::floor(v + 0.5);
}

}  // namespace pf
