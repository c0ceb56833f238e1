#pragma once

#include <filesystem>
#include <string>

namespace pf {

/// Ids that belong to the game's accounts with the platform services, and the desktop's
/// choice of backends. They come from "settings.json" beside the game or the file given
/// with --settings (any key may be left out); the defaults serve the desktop, where no
/// service is connected. Every value is data: none is ever used as a path or a command.
struct ServiceSettings {
    enum class GameServiceKind { None, Local };
    enum class AdvertisingKind { None, Developer };

    std::string playGamesClientId = "pinkflight-desktop";
    std::string distanceLeaderboardId = "pinkflight_distance";
    std::string fightLeaderboardId = "pinkflight_fight";
    /// Letters, digits, '.', '_' and '-' only, at most 64, not starting with '.': a name
    /// that is not is refused with a log line and the default kept.
    std::string savedGameName = "org.pinkflight.game_1";
    std::string bannerUnitId = "pinkflight_banner";
    std::string interstitialUnitId = "pinkflight_interstitial";
    std::string reachabilityUrl = "https://www.example.org/";

    /// "gameService": "none" (the default) or "local", the desktop's own game service.
    GameServiceKind gameService = GameServiceKind::None;
    /// "advertising": "none" (the default) or "developer", placeholder advertisements.
    AdvertisingKind advertising = AdvertisingKind::None;
    /// "developerBannerPx": the placeholder banner's height in device pixels, 1 to 1000.
    int developerBannerPx = 100;
    /// "serviceStartTimeoutMs": how long the start waits for the service's initialised
    /// notice before the record comes from the device, 100 to 600000.
    double serviceStartTimeoutMs = 10000.0;

    /// Reads `file` within JsonLimits; a missing file gives the defaults, an unreadable or
    /// damaged one (also one nested too deep) the defaults with a log line, a value of the
    /// wrong type or out of range leaves that setting at its default with a log line.
    static ServiceSettings load(const std::filesystem::path& file);

    /// Whether `name` may name a saved game (and so a key of the desktop service's file).
    static bool safeSavedGameName(const std::string& name);
};

}  // namespace pf
