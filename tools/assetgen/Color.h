#pragma once

#include <cstdint>

namespace assetgen {

/// A straight (not premultiplied) colour with channels in [0, 1].
struct Color {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    /// 0xRRGGBB with an optional alpha.
    static constexpr Color hex(std::uint32_t rgb, double alpha = 1.0) {
        return Color{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                     (rgb & 0xFF) / 255.0, alpha};
    }

    /// Same colour, other alpha.
    constexpr Color withAlpha(double alpha) const { return Color{r, g, b, alpha}; }

    /// Mixes towards `other`; t = 0 keeps this colour, t = 1 gives `other`.
    constexpr Color mix(Color other, double t) const {
        return Color{r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
                     a + (other.a - a) * t};
    }

    constexpr Color darker(double t) const { return mix(Color{0, 0, 0, a}, t); }
    constexpr Color lighter(double t) const { return mix(Color{1, 1, 1, a}, t); }
};

}  // namespace assetgen
