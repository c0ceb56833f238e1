/*
 * Converts between three 8-bit channels and one packed integer.
 */
#pragma once

#include <cstdint>

namespace pf {

/// 0xRRGGBB colour, as the game writes its tints.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    static constexpr Color hex(std::uint32_t rgb) {
        // Each cast keeps the low eight bits, so 0x336699 splits into 0x33, 0x66 and 0x99, and
        // bits above the lowest 24 are dropped.
        return Color{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                     static_cast<std::uint8_t>(rgb)};
    }
    [[nodiscard]] constexpr std::uint32_t rgb() const {
        return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
    }
    bool operator==(const Color&) const = default;
};

}  // namespace pf
