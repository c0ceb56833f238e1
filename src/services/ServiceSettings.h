#pragma once

#include <filesystem>
#include <string>

namespace pf {

/// Ids that belong to the game's accounts with the platform services. They come from
/// "settings.json" beside the game (any key may be left out); the defaults serve the
/// desktop, where no service is connected.
struct ServiceSettings {
    std::string playGamesClientId = "pinkflight-desktop";
    std::string distanceLeaderboardId = "pinkflight_distance";
    std::string fightLeaderboardId = "pinkflight_fight";
    std::string savedGameName = "pinkflight_progress";
    std::string bannerUnitId = "pinkflight_banner";
    std::string interstitialUnitId = "pinkflight_interstitial";
    std::string reachabilityUrl = "https://www.example.org/";

    /// Reads `file` within JsonLimits; a missing file gives the defaults, an unreadable or
    /// damaged one (also one nested too deep) the defaults with a log line, a value of the
    /// wrong type leaves that setting at its default.
    static ServiceSettings load(const std::filesystem::path& file);
};

}  // namespace pf
