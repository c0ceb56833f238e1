#pragma once

#include <string>

#include "HeroLook.h"

namespace assetgen::art::hero {

/// The look of skin `id` ("normal", "pink", ...; a "character_" prefix is accepted), or
/// nullptr for an id no skin has.
const HeroLook* findHeroLook(const std::string& id);

}  // namespace assetgen::art::hero
