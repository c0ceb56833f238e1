#pragma once

#include "../../Canvas.h"
#include "HeroGear.h"

namespace assetgen::art::hero {

/// One skin: the duo's colours and the pieces it wears. Colours are the lit base; the
/// painter derives highlights and shadows from them.
struct HeroLook {
    Color trundi = Color::hex(0xFFCA3A);   ///< Trundi's body
    Color belly = Color::hex(0xFFF1C4);    ///< Trundi's underside
    Color wing = Color::hex(0xFFE08A);     ///< Trundi's wing and tail
    Color beak = Color::hex(0xFF9A2E);     ///< Trundi's beak and feet
    Color pattern = Color::hex(0xFFFFFF);  ///< stripes, spots... on Trundi
    Color maskovel = palette::white;       ///< Maskovel's body
    Color mask = palette::pinkStrong;      ///< Maskovel's mask and its ribbon tails
    Color gear = palette::pinkStrong;      ///< main colour of the hat, cape, scarf or prop
    Color gearTrim = palette::white;       ///< second colour of the same pieces
    Color hair = Color::hex(0x8D5A3B);     ///< moustache, beard, mohawk

    bool showMask = true;    ///< false: the hat or eyewear replaces the domino mask
    bool armRaised = false;  ///< Maskovel holds its prop up instead of resting on Trundi

    Hat hat = Hat::None;
    Eyewear eyewear = Eyewear::None;
    Neck neck = Neck::None;
    Back back = Back::None;
    Prop prop = Prop::None;
    TrundiTop trundiTop = TrundiTop::Tuft;
    Pattern trundiPattern = Pattern::None;
    Emblem emblem = Emblem::None;
    Whiskers whiskers = Whiskers::None;
};

}  // namespace assetgen::art::hero
