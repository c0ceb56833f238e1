#include "SoundCatalogue.h"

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

struct Effect {
    const char* id;
    const char* asset;
    float volume;
    int loops;
};

constexpr Effect kEffects[] = {
    {"btnClick", "Retro Confirm Button", 0.9f, 0},
    {"rocket", "Classic Arcade - Rocket", 0.8f, 0},
    {"rocketExplode", "8-Bit Explosion Strike", 0.8f, 0},
    {"boobCollectedSound", "Collect 1-1 cut", 2.2f, 0},
    {"cancerHit", "Classic Arcade - Damage Taken", 0.8f, 0},
    {"rocketAlert", "Pixel Art Alarm Sound mp3", 0.7f, 0},
    {"heartBeat", "Heartbeat cut", 3.0f, 0},
    {"revive", "Retro Recharge 03", 0.9f, 0},
    {"launchCharacter", "Cool Retro Jump", 0.9f, 0},
    {"flySound", "Wind Swoosh 01 cut", 1.0f, -1},
    {"hammerHit", "Retro Video Game Styled Punch 01", 0.9f, 0},
    {"fenzoThrow", "Retro Slip Jump", 0.9f, 0},
    {"fenzoExplode", "Retro Smash", 0.9f, 0},
    {"missionCompleted1", "alertSound", 0.9f, 0},
    {"missionCompleted2", "Coin_002", 0.9f, 0},
    {"upgradeBought", "Health Powerup", 2.9f, 0},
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
    for (const Effect& e : kEffects) {
        sound.add(e.id, SoundDef{e.asset, e.volume, e.loops, SoundGroup::Effects, false});
    }
}

}  // namespace pf
