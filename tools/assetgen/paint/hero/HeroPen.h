#pragma once

#include <functional>
#include <initializer_list>

#include "../../Canvas.h"
#include "HeroPoint.h"

/// The duo's landmarks and the small drawing helpers its parts and gear are built from. All
/// coordinates are points inside the hero's 47 × 41 box; light comes from the top left.
namespace assetgen::art::hero {

// Maskovel: a round rider whose lower edge sinks into Trundi's back.
inline constexpr Pt kHead{21.0, 12.4};
inline constexpr double kHeadR = 7.4;
inline constexpr Pt kEyeNear{24.9, 11.6};
inline constexpr Pt kEyeFar{27.6, 11.4};
inline constexpr Pt kMaskKnot{14.2, 11.0};
// The arm runs along Trundi's back (resting) or rises ahead of the face, clear of the mouth.
inline constexpr Pt kShoulderRest{24.4, 18.4};
inline constexpr Pt kHandRest{31.2, 19.4};
inline constexpr Pt kShoulderUp{25.6, 18.0};
inline constexpr Pt kHandUp{32.6, 13.2};

// Trundi: a plump bird, beak to the right.
inline constexpr Pt kBody{26.0, 28.6};
inline constexpr double kBodyRx = 16.2;
inline constexpr double kBodyRy = 10.3;
inline constexpr Pt kTrundiEye{36.4, 24.9};

/// Plain colours the palette does not hold, shared by several looks and pieces.
namespace ink {
inline constexpr Color ink = Color::hex(0x2E2233);
inline constexpr Color gold = Color::hex(0xFFC928);
inline constexpr Color silver = Color::hex(0xCFD8DC);
inline constexpr Color red = Color::hex(0xE53935);
inline constexpr Color brown = Color::hex(0x8D5A3B);
inline constexpr Color glass = Color::hex(0xBFE9FF);
}  // namespace ink

/// The closed polygon through `pts` as the current path.
void polygon(Canvas& c, std::initializer_list<Pt> pts);
/// A tapering band along the cubic p0..p3, w0 wide at p0 and w1 at p3, as the current
/// path; `fork` cuts a notch of that depth into the far end (ribbon tails).
void ribbon(Canvas& c, Pt p0, Pt p1, Pt p2, Pt p3, double w0, double w1, double fork = 0.0);
/// A five-pointed star, one point up, as the current path.
void star(Canvas& c, double cx, double cy, double r, double turn = 0.0);

/// Fills the current path lit from the top left around (cx, cy) of about radius r, then
/// outlines it with the house line.
void shade(Canvas& c, double cx, double cy, double r, Color base);
/// Flat fill of the current path, then a plum line of `width` (0 = none).
void flat(Canvas& c, Color base, double width = 1.5);
/// A round-capped line.
void line(Canvas& c, Pt a, Pt b, Color color, double width);
/// An outlined tube (arms, sticks, straps) from a to b, `width` including its outline.
void tube(Canvas& c, Pt a, Pt b, Color color, double width);
/// A soft white gloss spot.
void gloss(Canvas& c, double cx, double cy, double rx, double ry, double alpha = 0.7);
/// Runs `draw` clipped to the current path (the path is consumed).
void clipped(Canvas& c, const std::function<void()>& draw);

/// A friendly eye looking right: white, plum pupil, sparkle.
void eye(Canvas& c, Pt at, double rx, double ry);

}  // namespace assetgen::art::hero
