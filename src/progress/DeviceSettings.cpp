/*
 * Loads the player's comfort settings from the record's local store and writes each change
 * straight back. Loading checks every value by type, and levels by range too, so a damaged entry
 * costs only that one setting, which takes its default with a warning. Loading never writes, so a
 * refused value stays stored until its setter is called.
 */
#include "DeviceSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "progress/UserDataManager.h"

namespace pf {

namespace {

/// A stored level: a whole or fractional number from 0 to 100, rounded.
int loadLevel(UserDataManager& record, const char* key, int fallback) {
    const nlohmann::json& v = record.localStore().get(key);
    // Null counts as not set, so the fallback applies without a warning.
    if (v.is_null()) {
        return fallback;
    }
    if (v.is_number() && !v.is_boolean()) {
        const double d = v.get<double>();
        // The range is tested before rounding: 99.6 loads as 100, but 100.4 is refused although it
        // would round to 100.
        if (std::isfinite(d) && d >= 0.0 && d <= DeviceSettings::MAX_VOLUME) {
            return static_cast<int>(std::lround(d));
        }
    }
    Log::warning(std::string("SETTINGS: ignoring stored ") + key + " (" + JsonLimits::describe(v) +
                 " where a level from 0 to 100 belongs); using " + std::to_string(fallback));
    return fallback;
}

bool loadSwitch(UserDataManager& record, const char* key, bool fallback) {
    const nlohmann::json& v = record.localStore().get(key);
    if (v.is_null()) {
        return fallback;
    }
    // Only a JSON boolean will do; a stored 1 or "true" is refused.
    if (v.is_boolean()) {
        return v.get<bool>();
    }
    Log::warning(std::string("SETTINGS: ignoring stored ") + key + " (" + JsonLimits::describe(v) +
                 " where true or false belongs); using " + (fallback ? "true" : "false"));
    return fallback;
}

}  // namespace

DeviceSettings DeviceSettings::load(UserDataManager& record) {
    DeviceSettings s;
    // The fallbacks repeat the member initialisers in the header; change both together.
    s._musicVolume = loadLevel(record, MUSIC_VOLUME_KEY, MAX_VOLUME);
    s._effectsVolume = loadLevel(record, EFFECTS_VOLUME_KEY, MAX_VOLUME);
    s._screenShake = loadSwitch(record, SCREEN_SHAKE_KEY, true);
    s._whiteFlash = loadSwitch(record, WHITE_FLASH_KEY, true);
    return s;
}

void DeviceSettings::setMusicVolume(UserDataManager& record, int percent) {
    // The clamped level is what gets stored, so 130 is written as 100 and stays inside the range
    // loadLevel accepts.
    _musicVolume = std::clamp(percent, 0, MAX_VOLUME);
    record.writeLocal(MUSIC_VOLUME_KEY, _musicVolume);
}

void DeviceSettings::setEffectsVolume(UserDataManager& record, int percent) {
    _effectsVolume = std::clamp(percent, 0, MAX_VOLUME);
    record.writeLocal(EFFECTS_VOLUME_KEY, _effectsVolume);
}

void DeviceSettings::setScreenShake(UserDataManager& record, bool on) {
    _screenShake = on;
    record.writeLocal(SCREEN_SHAKE_KEY, on);
}

void DeviceSettings::setWhiteFlash(UserDataManager& record, bool on) {
    _whiteFlash = on;
    record.writeLocal(WHITE_FLASH_KEY, on);
}

}  // namespace pf
