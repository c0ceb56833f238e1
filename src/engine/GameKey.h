#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace pf {

/// The keys the game plays with on a desktop or in a browser, besides the back key: Space
/// and Up hold like a finger in a run, P pauses, Enter presses a screen's primary button,
/// the arrows move a settings slider.
enum class GameKey { Space, Up, Down, Left, Right, Enter, P };

/// Script and record names of the keys, in the enumeration's order.
inline constexpr std::array<std::string_view, 7> kGameKeyNames{"space", "up",    "down", "left",
                                                               "right", "enter", "p"};

[[nodiscard]] constexpr std::string_view gameKeyName(GameKey key) {
    return kGameKeyNames[static_cast<std::size_t>(key)];
}

[[nodiscard]] constexpr std::optional<GameKey> gameKeyNamed(std::string_view name) {
    for (std::size_t i = 0; i < kGameKeyNames.size(); ++i) {
        if (kGameKeyNames[i] == name) {
            return static_cast<GameKey>(i);
        }
    }
    return std::nullopt;
}

}  // namespace pf
