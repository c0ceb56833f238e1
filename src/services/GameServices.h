#pragma once

#include <functional>
#include <optional>
#include <string>

#include "SavedGame.h"
#include "SavedGamesNotices.h"

namespace pf {

/// The signed-in player as the game service names them.
struct ServicePlayer {
    std::string id;
    std::string displayName;
    std::string alias;
};

/// The platform's game service (sign-in, leaderboards, saved games), as the game needs it.
/// A backend answers from the platform; the game's rules around it live in Main and
/// CloudSave. Every answer comes through a callback or a notice on a later frame.
class GameServices {
  public:
    virtual ~GameServices() = default;

    /// Which of the platforms' services this one is; None when the facility is there but
    /// supports neither.
    enum class Kind { PlayGames, GameCenter, None };

    /// Whether this device has any game service at all.
    [[nodiscard]] virtual bool supported() const = 0;
    [[nodiscard]] virtual Kind kind() const { return Kind::PlayGames; }
    /// Starts the service (Play Games with the app's `clientId`, in production, with saved
    /// games; Game Center needs none); `initialised` is called once it is ready (never, when
    /// it fails). False when the start fails at once.
    virtual bool initialise(const std::string& clientId, std::function<void()> initialised) = 0;
    [[nodiscard]] virtual bool signedIn() const = 0;
    /// Asks the player to sign in; exactly one of the callbacks follows.
    virtual void signIn(std::function<void()> success,
                        std::function<void(const std::string&)> failure) = 0;
    /// The signed-in player, or none.
    [[nodiscard]] virtual std::optional<ServicePlayer> player() const { return std::nullopt; }
    /// The service's own call after a sign-in; nothing in the game depends on it.
    virtual void registerPlayer() {}
    virtual void showLeaderboard(const std::string& id) = 0;
    virtual void submitScore(double score, const std::string& id,
                             std::function<void(bool ok, const std::string& error)> done) = 0;

    /// Where the saved-games notices go; set once, before the first request.
    virtual void setSavedGamesNotices(SavedGamesNotices notices) { _notices = std::move(notices); }
    /// Asks for the signed-in player's saved games: listed or listFailed follows.
    virtual void listSavedGames() {}
    /// opened or openFailed follows.
    virtual void openSavedGame(const SavedGame& /*game*/) {}
    /// created or createFailed follows.
    virtual void createSavedGame(const std::string& /*name*/) {}
    /// Stores `game`'s contents: saved or saveFailed follows.
    virtual void saveSavedGame(const SavedGame& /*game*/) {}

  protected:
    SavedGamesNotices _notices;
};

}  // namespace pf
