#pragma once

#include "../../Canvas.h"
#include "HeroLook.h"
#include "HeroPoint.h"

/// Painters of the pieces in HeroGear.h, each in the hero's 47 × 41 box. The duo calls them
/// in its layer order (HeroDuo.cpp).
namespace assetgen::art::hero {

/// Capes, jet packs and wings, under everything.
void drawBack(Canvas& c, const HeroLook& look);
/// The hat's parts behind Maskovel's head (`behind`) or in front of it.
void drawHat(Canvas& c, const HeroLook& look, bool behind);
/// Eyewear over Maskovel's eyes.
void drawEyewear(Canvas& c, const HeroLook& look);
/// Moustache, beard or fangs on Maskovel's face.
void drawWhiskers(Canvas& c, const HeroLook& look);
/// Scarf, bow tie... over Trundi's back.
void drawNeck(Canvas& c, const HeroLook& look);
/// The held prop, under Maskovel's hand at `hand`.
void drawProp(Canvas& c, const HeroLook& look, Pt hand);
/// The parts of Trundi's head gear behind its body (`behind`) or on it.
void drawTrundiTop(Canvas& c, const HeroLook& look, bool behind);
/// The pattern across Trundi's body; the clip is already set to the body.
void drawPattern(Canvas& c, const HeroLook& look);
/// The badge on Trundi's flank.
void drawEmblem(Canvas& c, const HeroLook& look);

}  // namespace assetgen::art::hero
