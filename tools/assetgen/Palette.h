#pragma once

#include "Color.h"

/// The one palette of the whole game. Every painter takes its colours from here so that
/// the screens, the run and the store read as one set.
namespace assetgen::palette {

// Lines and dark text.
inline constexpr Color plum = Color::hex(0x3A1C32);

// Awareness pinks.
inline constexpr Color pinkLight = Color::hex(0xF8BBD0);
inline constexpr Color pinkMid = Color::hex(0xF06292);
inline constexpr Color pinkStrong = Color::hex(0xEC407A);
inline constexpr Color pinkDeep = Color::hex(0xAD1457);

// Sky.
inline constexpr Color skyTop = Color::hex(0xFFD3E6);
inline constexpr Color skyHorizon = Color::hex(0xFFF0F6);
inline constexpr Color skyBlueHint = Color::hex(0xCFEAFF);

inline constexpr Color white = Color::hex(0xFFFFFF);
inline constexpr Color cream = Color::hex(0xFFF6FA);

// Orbs.
inline constexpr Color orbLight = Color::hex(0x4FC3F7);
inline constexpr Color orbDark = Color::hex(0x0288D1);

// Cancer cells: four variants.
inline constexpr Color cellPurple = Color::hex(0x7E57C2);
inline constexpr Color cellLime = Color::hex(0x9CCC65);
inline constexpr Color cellCoral = Color::hex(0xFF7043);
inline constexpr Color cellTeal = Color::hex(0x26A69A);

// Acid.
inline constexpr Color acidBright = Color::hex(0x76FF03);
inline constexpr Color acidDark = Color::hex(0x33691E);

// Rockets.
inline constexpr Color steel = Color::hex(0x90A4AE);
inline constexpr Color rocketNose = Color::hex(0xE53935);
inline constexpr Color flameHot = Color::hex(0xFFB300);
inline constexpr Color flameOuter = Color::hex(0xFF6D00);

inline constexpr Color warning = Color::hex(0xFF1744);

// Island.
inline constexpr Color sea = Color::hex(0x26C6DA);
inline constexpr Color sand = Color::hex(0xFFE0B2);
inline constexpr Color palm = Color::hex(0x43A047);
inline constexpr Color rock = Color::hex(0x8D6E63);
inline constexpr Color lava = Color::hex(0xFF7043);

// Stage.
inline constexpr Color hall = Color::hex(0x1A1033);
inline constexpr Color stagePurple = Color::hex(0x4A148C);
inline constexpr Color beamBlue = Color::hex(0x40C4FF);

}  // namespace assetgen::palette
