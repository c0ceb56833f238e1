#pragma once

#include <functional>
#include <string>

namespace pf {

/// The platform's game service (sign-in, leaderboards, saved games), as the game needs it.
/// A backend answers from the platform; the game's rules around it live in Main.
class GameServices {
  public:
    virtual ~GameServices() = default;

    /// Whether this device has any game service at all.
    [[nodiscard]] virtual bool supported() const = 0;
    /// Starts the service; `initialised` is called once it is ready (never, when it fails).
    /// False when the start fails at once.
    virtual bool initialise(std::function<void()> initialised) = 0;
    [[nodiscard]] virtual bool signedIn() const = 0;
    /// Asks the player to sign in; exactly one of the callbacks follows.
    virtual void signIn(std::function<void()> success,
                        std::function<void(const std::string&)> failure) = 0;
    virtual void showLeaderboard(const std::string& id) = 0;
    virtual void submitScore(double score, const std::string& id,
                             std::function<void(bool ok, const std::string& error)> done) = 0;
};

}  // namespace pf
