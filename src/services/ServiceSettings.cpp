/*
 * Reads a JSON settings file over built-in defaults. load() starts from a default ServiceSettings,
 * and its small helpers overwrite a field only with a value they accept, so one bad entry costs
 * only that setting. A file that cannot be used as a whole returns the untouched defaults. The
 * name rule at the end also serves the local game service, which applies it to stored and new
 * names.
 */
#include "ServiceSettings.h"

#include <nlohmann/json.hpp>

#include <type_traits>

#include "engine/JsonLimits.h"
#include "engine/Log.h"

namespace pf {

ServiceSettings ServiceSettings::load(const std::filesystem::path& file) {
    ServiceSettings s;
    std::string text;
    std::string why;
    switch (JsonLimits::readFile(file, text, why)) {
        case JsonLimits::ReadResult::Missing:
            // A missing file is a normal case and leaves no log line, unlike an unreadable one.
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
        // `why` explains a parse failure. Valid JSON of another kind has no such reason, so its
        // type is named instead: a file holding [1] is logged as a value of type array.
        Log::error("SETTINGS: " + file.string() + " is not a JSON object (" +
                   (json.is_discarded()
                        ? why
                        : std::string("it holds a value of type ") + json.type_name()) +
                   "); using the defaults");
        return s;
    }
    // Leaves `into` untouched when the key is absent or not a text. An empty text counts as a
    // value and replaces the default.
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

    // take() accepts any text, so the name is checked afterwards and, if refused, restored from a
    // fresh default object.
    if (!safeSavedGameName(s.savedGameName)) {
        Log::warning("SETTINGS: \"savedGameName\" (" + JsonLimits::describe(s.savedGameName) +
                     ") may hold only letters, digits, '.', '_' and '-'; kept the default");
        s.savedGameName = ServiceSettings{}.savedGameName;
    }
    // `value` starts empty, so an absent key, a wrong type and "none" all leave the field alone.
    // The match is exact: "Local" is refused with a warning.
    auto choose = [&](const char* key, const char* other, auto& into, auto otherValue) {
        std::string value;
        take(key, value);
        if (value.empty() || value == "none") {
            return;
        }
        if (value == other) {
            into = otherValue;
        } else {
            Log::warning(std::string("SETTINGS: \"") + key + "\" must be \"none\" or \"" + other +
                         "\"; kept the default");
        }
    };
    choose("gameService", "local", s.gameService, GameServiceKind::Local);
    choose("advertising", "developer", s.advertising, AdvertisingKind::Developer);
    auto number = [&](const char* key, double low, double high, auto& into) {
        const auto it = json.find(key);
        if (it == json.end()) {
            return;
        }
        // The type test comes first because get<double>() throws on a value that is not a number.
        // Both limits are allowed values.
        if (!it->is_number() || it->get<double>() < low || it->get<double>() > high) {
            Log::warning(std::string("SETTINGS: \"") + key + "\" must be a number from " +
                         std::to_string(static_cast<long>(low)) + " to " +
                         std::to_string(static_cast<long>(high)) + "; kept the default");
            return;
        }
        // The value is converted to the field's own type, so a whole-number field drops the
        // fraction: 99.9 becomes 99. The range was tested before that, so 0.5 is refused for a
        // minimum of 1 and cannot become 0.
        into = static_cast<std::remove_reference_t<decltype(into)>>(it->get<double>());
    };
    number("developerBannerPx", 1, 1000, s.developerBannerPx);
    number("serviceStartTimeoutMs", 100, 600000, s.serviceStartTimeoutMs);
    return s;
}

bool ServiceSettings::safeSavedGameName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name.front() == '.') {
        return false;
    }
    // The test works on single bytes, so accented letters in UTF-8 are refused and the limit of 64
    // counts bytes.
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace pf
