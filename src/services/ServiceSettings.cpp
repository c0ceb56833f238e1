#include "ServiceSettings.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace pf {

ServiceSettings ServiceSettings::load(const std::filesystem::path& file) {
    ServiceSettings s;
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (rw == nullptr) {
        return s;
    }
    std::string text;
    char buf[4096];
    std::size_t n = 0;
    while ((n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) {
        text.append(buf, n);
    }
    SDL_RWclose(rw);
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::error("SETTINGS: " + file.string() + " is not a JSON object; using the defaults");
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
