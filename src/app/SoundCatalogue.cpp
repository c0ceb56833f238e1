#include "SoundCatalogue.h"

#include "EffectList.h"
#include "engine/SoundManager.h"

namespace pf {

namespace {

struct Track {
    const char* id;
    const char* asset;
    float volume;
};

constexpr Track kTracks[] = {
    {"rosmelt", "Rosmelt", 0.5f},
    {"zintaro", "01 Zintaro", 0.5f},
    {"hobvale", "03 Hobvale (feat. Darvik Ploom)", 0.5f},
    {"selquine", "04 Selquine (feat. Orra Vint)", 0.5f},
    {"tamblewick", "05 Tamblewick (Tindral VIP)", 0.5f},
    {"quillfen_ventro", "Quillfen - Ventro", 0.6f},
    {"quillfen_crandle", "Quillfen - Crandle", 0.55f},
    {"quillfen_mistrove", "Quillfen - Mistrove (Original Mix)", 0.75f},
    {"quillfen_yarrowbyne_olvast", "Quillfen ft. Yarrowbyne - Olvast (Original Mix)", 0.6f},
    {"quillfen_x_peldrane_grivets", "Quillfen x Peldrane - Grivets", 0.6f},
};

}  // namespace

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
        const auto v = volumes.find(t.id);
        sound.add(t.id, SoundDef{t.asset, v != volumes.end() ? v->second : t.volume, -1,
                                 SoundGroup::Music, true});
    }
}

void SoundCatalogue::registerEffects(SoundManager& sound) {
    for (const effectlist::Effect& e : effectlist::kEffects) {
        sound.add(e.id, SoundDef{e.asset, e.volume, e.loops, SoundGroup::Effects, false},
                  effectlist::recordedGain(e.asset));
    }
}

}  // namespace pf
