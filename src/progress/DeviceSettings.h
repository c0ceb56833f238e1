#pragma once

#include <string>

namespace pf {

class UserDataManager;

/// The player's comfort settings, kept on the device like "muteSounds": the music and effects
/// levels in per cent (0 to 100, default 100) and whether a hit shakes the screen and flashes
/// it white (default on). Each is a key of its own in the device's store, written at once on
/// every change; none is part of the saved record or the cloud document.
class DeviceSettings {
  public:
    /// Reads the four keys from the record's device store: a missing key keeps its default;
    /// a value of the wrong type or out of range is logged and falls back to the default.
    static DeviceSettings load(UserDataManager& record);

    /// Each sets the value (a level clamped to 0..100) and writes its key at once.
    void setMusicVolume(UserDataManager& record, int percent);
    void setEffectsVolume(UserDataManager& record, int percent);
    void setScreenShake(UserDataManager& record, bool on);
    void setWhiteFlash(UserDataManager& record, bool on);

    [[nodiscard]] int musicVolume() const { return _musicVolume; }
    [[nodiscard]] int effectsVolume() const { return _effectsVolume; }
    [[nodiscard]] bool screenShake() const { return _screenShake; }
    [[nodiscard]] bool whiteFlash() const { return _whiteFlash; }

    static constexpr const char* MUSIC_VOLUME_KEY = "musicVolume";
    static constexpr const char* EFFECTS_VOLUME_KEY = "effectsVolume";
    static constexpr const char* SCREEN_SHAKE_KEY = "screenShake";
    static constexpr const char* WHITE_FLASH_KEY = "whiteFlash";
    static constexpr int MAX_VOLUME = 100;

  private:
    int _musicVolume = MAX_VOLUME;
    int _effectsVolume = MAX_VOLUME;
    bool _screenShake = true;
    bool _whiteFlash = true;
};

}  // namespace pf
