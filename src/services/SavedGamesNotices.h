#pragma once

#include <functional>
#include <string>
#include <vector>

#include "SavedGame.h"

namespace pf {

/// What the game service tells about saved games, one callback a notice. Any may be left
/// empty. They arrive between frames, never inside the request that caused them.
struct SavedGamesNotices {
    std::function<void(const std::vector<SavedGame>&)> listed;
    std::function<void(const std::string& error)> listFailed;
    /// With the opened saved game or games.
    std::function<void(const std::vector<SavedGame>&)> opened;
    std::function<void(const std::string& error)> openFailed;
    std::function<void(const SavedGame&)> created;
    std::function<void(const std::string& error)> createFailed;
    std::function<void(const SavedGame&)> saved;
    std::function<void(const std::string& error)> saveFailed;
    /// The player chose one in the platform's own saved-games screen.
    std::function<void(const SavedGame&)> chosen;
    std::function<void()> screenClosed;
};

}  // namespace pf
