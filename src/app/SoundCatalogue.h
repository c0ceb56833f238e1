#pragma once

#include <map>
#include <string>

namespace pf {

class SoundManager;

/// Every sound of the game under its short id: the ten background tracks and the effects.
class SoundCatalogue {
  public:
    /// Music id -> volume, in catalogue order of the music tab.
    static const std::map<std::string, float>& musicVolumes();
    /// Music id -> asset name.
    static const std::map<std::string, std::string>& musicAssets();
    /// Registers the ten tracks (loops for ever, group music, permanent) with `volumes`.
    static void registerMusic(SoundManager& sound, const std::map<std::string, float>& volumes);
    /// Registers the effects.
    static void registerEffects(SoundManager& sound);

    static constexpr const char* kDefaultTrack = "rosmelt";
};

}  // namespace pf
