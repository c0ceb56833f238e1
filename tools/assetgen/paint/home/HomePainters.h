#pragma once

#include "../../Canvas.h"

/// The painters behind paintHomeArt, one per picture family. Each fills the whole canvas it
/// is given; sizes are in points.
namespace assetgen::art::home {

// Backdrops (opaque).
void paintHomeBackdrop(Canvas& c);
void paintLoadingBackdrop(Canvas& c);

// Decorations and frames of the home screen.
void paintSheep(Canvas& c, int variant);
void paintDecorOrb(Canvas& c);
void paintIconFrame(Canvas& c);
void paintBarTrack(Canvas& c);
void paintBarFill(Canvas& c);
void paintClosePlate(Canvas& c);

// Vector buttons.
enum class MenuIcon { DistanceTrophy, FightTrophy, Store, Missions };
void paintMenuButton(Canvas& c, MenuIcon icon, bool down);
void paintSoundButton(Canvas& c, bool on, bool down);
void paintCloseButton(Canvas& c, bool down);

// Pixel art (drawn on the 1x grid).
void paintPlayButton(Canvas& c, bool down);
void paintMascotOnCloud(Canvas& c);
void paintPixelLogo(Canvas& c);

// Loading pictures.
void paintLoadingLogo(Canvas& c);
void paintLoadingWords(Canvas& c);

}  // namespace assetgen::art::home
