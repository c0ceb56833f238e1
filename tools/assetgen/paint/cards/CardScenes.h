#pragma once

#include <string>

#include "../../Canvas.h"

/// The previews of the store cards. Each paints a window `w` × `h` points with its origin at
/// the window's top-left (see CardFrame.h).
namespace assetgen::art::cards {

/// The hero of skin `heroId` ("character_normal" ...) flying over a soft pink sky.
void skinScene(Canvas& c, double w, double h, const std::string& heroId);

/// The pink-sky run: clouds top and bottom, a trail of orbs.
void skiesOfPinkScene(Canvas& c, double w, double h);
/// The island run: sea, a beach with a palm, a mountain and a smoking volcano.
void islandScene(Canvas& c, double w, double h);
/// The concert run: a dark hall, a purple stage, blue light beams and pink screens.
void stageScene(Canvas& c, double w, double h);

/// A vinyl record with a pink label and notes.
void musicScene(Canvas& c, double w, double h);

/// More orbs: a big orb with two smaller ones and plus marks.
void orbsGainScene(Canvas& c, double w, double h);
/// Faster lift: a winged arrow rising.
void liftSpeedScene(Canvas& c, double w, double h);
/// Faster drop: a heavy weight falling, with a down arrow.
void dropSpeedScene(Canvas& c, double w, double h);

}  // namespace assetgen::art::cards
