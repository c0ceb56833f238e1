#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "services/GameServices.h"

namespace pf {

/// The player record kept in a saved game of the game service: lists the player's saved
/// games, opens the first or creates one, loads the record from it and writes every save of
/// the record into it.
///
/// When the saved games cannot be listed, opened or created, the record goes back to the
/// device's store so that the game never waits for ever. A save asked for before a saved
/// game is open is kept and written as soon as one is opened or created.
class CloudSave {
  public:
    CloudSave(GameServices& services, std::string savedGameName);
    ~CloudSave();
    CloudSave(const CloudSave&) = delete;
    CloudSave& operator=(const CloudSave&) = delete;

    /// Switches the record to the cloud and asks for the list of saved games (once a player
    /// is signed in). Calling it again asks for the list again.
    void start();

    /// The saved game that saves go to, or none yet.
    [[nodiscard]] const std::optional<SavedGame>& target() const { return _target; }
    [[nodiscard]] bool savePending() const { return _savePending; }
    /// "target" (its unique name, or null), "savePending", "started".
    void dump(nlohmann::json& out) const;

  private:
    void listed(const std::vector<SavedGame>& games);
    void opened(const std::vector<SavedGame>& games);
    void created(const SavedGame& game);
    /// The saved games are out of reach: the device's store holds the record again.
    void backToLocal(const std::string& why);
    void save(const nlohmann::json& record);

    GameServices& _services;
    std::string _savedGameName;
    std::optional<SavedGame> _target;
    /// The listed saved game being opened. Saves wait for the open rather than write over
    /// a document that has not been read yet.
    std::optional<SavedGame> _opening;
    bool _subscribed = false;
    bool _started = false;
    bool _savePending = false;
};

}  // namespace pf
