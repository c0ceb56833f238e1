#pragma once

#include <algorithm>
#include <string_view>

// The effects of the game, shared by the game's catalogue and the asset generator, so that
// the gain the generator records into a loud effect and the one the game takes back out of
// it come from the same number.
namespace pf::effectlist {

struct Effect {
    const char* id;
    const char* asset;
    /// Loudness relative to the effect's file at the common effect level; above 1 is louder.
    float volume;
    int loops;
};

inline constexpr Effect kEffects[] = {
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

/// How much louder than the common effect level the file of `asset` is recorded (RMS ratio,
/// at least 1). A mixer channel cannot play a file louder than it is recorded, so a volume
/// above 1 is put into the file and the game plays it at volume ÷ this gain.
constexpr float recordedGain(std::string_view asset) {
    for (const Effect& e : kEffects) {
        if (asset == e.asset) {
            return std::max(1.0f, e.volume);
        }
    }
    return 1.0f;
}

}  // namespace pf::effectlist
