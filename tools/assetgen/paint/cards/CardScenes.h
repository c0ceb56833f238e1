#pragma once

#include <string>

#include "../../Canvas.h"

/// The previews of the store cards. Each paints a window `w` × `h` points with its origin at
/// the window's top-left (see CardFrame.h).
namespace assetgen::art::cards {

/// The hero of skin `heroId` ("character_normal" ...) over a soft pink sky.
void skinScene(Canvas& c, double w, double h, const std::string& heroId);

void skiesOfPinkScene(Canvas& c, double w, double h);
void islandScene(Canvas& c, double w, double h);
void stageScene(Canvas& c, double w, double h);

/// A vinyl record with a pink label and notes.
void musicScene(Canvas& c, double w, double h);

void orbsGainScene(Canvas& c, double w, double h);
void liftSpeedScene(Canvas& c, double w, double h);
void dropSpeedScene(Canvas& c, double w, double h);

}  // namespace assetgen::art::cards
