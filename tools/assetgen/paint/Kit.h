#pragma once

#include <string>

#include "../Canvas.h"

/// Shared drawing pieces, so every screen's buttons, panels, orbs, hearts and cells look the
/// same. All sizes in points.
namespace assetgen::kit {

struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    [[nodiscard]] double cx() const { return x + w / 2.0; }
    [[nodiscard]] double cy() const { return y + h / 2.0; }
};

/// Depth of a button's darker bottom edge; the pressed picture drops by this much.
inline constexpr double kButtonLip = 2.0;

/// A pressable button filling the whole canvas: rounded body with the house outline and a
/// darker bottom edge. The pressed look drops the face by kButtonLip, loses the edge and is a
/// little darker. Returns the face, where icons and words go.
Rect buttonBody(Canvas& c, bool down, Color body = palette::pinkStrong, double radius = 8.0);

/// White, blocky, bold words centred on the face, with a plum outline.
void buttonWords(Canvas& c, const Rect& face, const std::string& words, double size);

/// Popup panel: white body, strong-pink border, plum drop shadow, filling (x, y, w, h).
void panel(Canvas& c, const Rect& r, double radius = 14.0);

/// Glossy sky-blue orb (the currency) of radius r centred on (cx, cy).
void orb(Canvas& c, double cx, double cy, double r);

/// Rounded heart of the given width centred on (cx, cy).
void heart(Canvas& c, double cx, double cy, double width, Color body);

/// A lumpy cancer cell of radius r with darker spots and angry eyes. `phase` in [0, 1)
/// wobbles the outline, so successive frames of an animation breathe.
void cell(Canvas& c, double cx, double cy, double r, Color body, double phase = 0.0);

/// Title text in blocky capitals: white with a strong-pink outline and a plum shadow.
void titleWords(Canvas& c, const std::string& words, double cx, double cy, double size);

}  // namespace assetgen::kit
