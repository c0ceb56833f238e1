#include "ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace pf {

ServiceSettings ServiceSettings::load(const std::filesystem::path& file) {
    ServiceSettings s;
    std::string text;
    std::string why;
    switch (JsonLimits::readFile(file, text, why)) {
        case JsonLimits::ReadResult::Missing:
            return s;
        case JsonLimits::ReadResult::Unreadable:
            Log::error("SETTINGS: " + file.string() + " cannot be read (" + why +
                       "); using the defaults");
            return s;
        case JsonLimits::ReadResult::Read:
            break;
    }
    const nlohmann::json json = JsonLimits::parse(text, why);
    if (json.is_discarded() || !json.is_object()) {
        Log::error("SETTINGS: " + file.string() + " is not a JSON object (" +
                   (json.is_discarded()
                        ? why
                        : std::string("it holds a value of type ") + json.type_name()) +
                   "); using the defaults");
        return s;
    }
    auto take = [&](const char* key, std::string& into) {
        const auto it = json.find(key);
        if (it == json.end()) {
            return;
        }
        if (it->is_string()) {
            into = it->get<std::string>();
        } else {
            Log::warning(std::string("SETTINGS: \"") + key + "\" must be a text; kept the default");
        }
    };
    take("playGamesClientId", s.playGamesClientId);
    take("distanceLeaderboardId", s.distanceLeaderboardId);
    take("fightLeaderboardId", s.fightLeaderboardId);
    take("savedGameName", s.savedGameName);
    take("bannerUnitId", s.bannerUnitId);
    take("interstitialUnitId", s.interstitialUnitId);
    take("reachabilityUrl", s.reachabilityUrl);
    return s;
}

}  // namespace pf
