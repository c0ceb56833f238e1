/*
 * Turns the track and effect tables into lookup maps and into registrations with the sound
 * manager. Each map is built on the first call and the same one is returned by reference
 * afterwards.
 */
#include "SoundCatalogue.h"

#include "EffectList.h"
#include "TrackList.h"
#include "engine/SoundManager.h"

namespace pf {

using tracklist::kTracks;
using tracklist::Track;

const std::map<std::string, float>& SoundCatalogue::musicVolumes() {
    static const std::map<std::string, float> volumes = [] {
        std::map<std::string, float> m;
        for (const Track& t : kTracks) {
            m[t.id] = t.volume;
        }
        return m;
    }();
    return volumes;
}

const std::map<std::string, std::string>& SoundCatalogue::musicAssets() {
    static const std::map<std::string, std::string> assets = [] {
        std::map<std::string, std::string> m;
        for (const Track& t : kTracks) {
            m[t.id] = t.asset;
        }
        return m;
    }();
    return assets;
}

void SoundCatalogue::registerMusic(SoundManager& sound,
                                   const std::map<std::string, float>& volumes) {
    for (const Track& t : kTracks) {
        // A track the caller's map lacks keeps its table volume, so an empty map still registers
        // them all: with only rosmelt at 0.2, zintaro stays at 0.5.
        const auto v = volumes.find(t.id);
        sound.add(t.id, SoundDef{t.asset, v != volumes.end() ? v->second : t.volume, -1,
                                 SoundGroup::Music, true});
    }
}

void SoundCatalogue::registerEffects(SoundManager& sound) {
    for (const effectlist::Effect& e : effectlist::kEffects) {
        // Loop count and volume come from the effect's own row, but the gain is asked for by
        // asset, not by id.
        sound.add(e.id, SoundDef{e.asset, e.volume, e.loops, SoundGroup::Effects, false},
                  effectlist::recordedGain(e.asset));
    }
}

}  // namespace pf
