#pragma once

#include <initializer_list>
#include <utility>

#include "../../Canvas.h"
#include "HeroLook.h"

/// The shared duo and the small drawing helpers its skins are built from. All coordinates
/// are points inside the hero's 47 × 41 box; light comes from the top left.
namespace assetgen::art::hero {

struct Pt {
    double x = 0;
    double y = 0;
};

// Trundi, the round flyer underneath: an ellipse.
inline constexpr Pt kTrundi{27.0, 28.5};
inline constexpr double kTrundiRx = 16.0;
inline constexpr double kTrundiRy = 11.0;
// Trundi's eyes (near, far) and mouth.
inline constexpr Pt kTrundiEyeNear{34.6, 25.2};
inline constexpr Pt kTrundiEyeFar{39.6, 25.0};
inline constexpr Pt kTrundiMouth{38.6, 30.6};

// Maskovel, the round rider on Trundi's back: a circle.
inline constexpr Pt kMaskovel{19.5, 14.0};
inline constexpr double kMaskovelR = 8.5;
inline constexpr Pt kMaskovelEyeNear{22.4, 13.2};
inline constexpr Pt kMaskovelEyeFar{26.0, 13.0};

inline constexpr Pt kShoulder{24.0, 19.0};
inline constexpr Pt kHandForward{31.0, 18.6};
inline constexpr Pt kHandUp{30.5, 9.5};

/// Some plain colours the palette does not hold, shared by several skins.
namespace ink {
inline constexpr Color black = Color::hex(0x2B2130);
inline constexpr Color gold = Color::hex(0xFFC928);
inline constexpr Color goldDeep = Color::hex(0xE09A00);
inline constexpr Color silver = Color::hex(0xCFD8DC);
inline constexpr Color red = Color::hex(0xE53935);
inline constexpr Color brown = Color::hex(0x8D5A3B);
inline constexpr Color leather = Color::hex(0xA86B3C);
inline constexpr Color skin = Color::hex(0xFFD9B8);
inline constexpr Color purple = Color::hex(0x7A3DB8);
inline constexpr Color navy = Color::hex(0x2E3F7F);
inline constexpr Color green = Color::hex(0x4CAF50);
inline constexpr Color orange = Color::hex(0xFF8A1F);
inline constexpr Color grey = Color::hex(0x8E8A99);
inline constexpr Color glass = Color::hex(0xBFE9FF);
}  // namespace ink

// Paths.
void polygon(Canvas& c, std::initializer_list<Pt> pts);
/// A closed path along a cubic curve p0..p3, w0 wide at p0 and w1 at p3; `fork` cuts a
/// notch of that depth into the far end (ribbon tails).
void ribbon(Canvas& c, Pt p0, Pt p1, Pt p2, Pt p3, double w0, double w1, double fork = 0.0);
/// A five-pointed star (inner radius 0.45 of r), one point up.
void star(Canvas& c, double cx, double cy, double r, double turn = 0.0);
void trundiPath(Canvas& c);
void maskovelPath(Canvas& c);

// Painting of the current path.
/// Soft top-left lit fill of a shape centred on (cx, cy) of about radius r, plus the
/// house outline.
void shade(Canvas& c, double cx, double cy, double r, Color base);
/// Flat fill plus outline of `width`.
void flat(Canvas& c, Color base, double width = 1.5);
/// Round-capped line.
void line(Canvas& c, Pt a, Pt b, Color color, double width);
/// An outlined tube (arms, sticks, handles) from a to b, `width` including the outline.
void tube(Canvas& c, Pt a, Pt b, Color color, double width);
/// A small white gloss spot.
void gloss(Canvas& c, double cx, double cy, double rx, double ry, double alpha = 0.75);
/// Runs `draw` with the clip set to the current path (the path is consumed).
void clipped(Canvas& c, const HeroLook::Layer& draw);

// Faces.
/// A big friendly eye looking right; ry is its half height.
void eye(Canvas& c, Pt at, double rx, double ry);
/// A closed happy eye (an arc), for sleepy or laughing looks.
void happyEye(Canvas& c, Pt at, double r);
void smile(Canvas& c, Pt at, double r);

/// The whole duo in `look`.
void drawDuo(Canvas& c, const HeroLook& look);

}  // namespace assetgen::art::hero
