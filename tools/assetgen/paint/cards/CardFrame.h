#pragma once

#include <functional>

#include "../../Canvas.h"
#include "../Kit.h"

namespace assetgen::art::cards {

/// Where the store writes over a card, in points from the card's top-left. The store puts
/// the price (white text) on the plate with a 10 × 10 orb icon at its right end, the name
/// (dark text, up to three lines) in the name area and its controls (buttons, or dark level
/// text on the upgrade cards) below y 140, so those parts stay blank here.
struct CardLayout {
    double previewBottom;
    kit::Rect plate;
    kit::Rect nameArea;
};

/// Skin, background and upgrade cards.
inline constexpr CardLayout kStandardCard{78.0, {7, 81, 57, 20}, {3, 106, 122, 42}};
/// The music card: its parts sit 10 points higher and its name area is 10 points taller.
inline constexpr CardLayout kMusicCard{68.0, {7, 71, 57, 20}, {3, 96, 122, 52}};

/// Paints one scene in the preview window. The origin is moved to the window's top-left
/// and drawing is clipped to it; `w` and `h` are the window's size in points.
using ScenePainter = std::function<void(Canvas& c, double w, double h)>;

/// The one frame every store card shares, with `scene` in its preview window. `accent`
/// colours the rim, so each store tab has its own tint while the cards stay one family.
void paintCard(Canvas& c, const CardLayout& layout, Color accent, const ScenePainter& scene);

}  // namespace assetgen::art::cards
