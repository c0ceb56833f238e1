/*
 * Stands in for a game service under the control of a test. Initialising and signing in store
 * their callbacks, which the test runs later through the finish, fail and succeed methods.
 * Saved-game calls are only recorded, and their answers go through the notices the game subscribed
 * to. Submitted scores are the exception, being answered within the call.
 */
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameServices.h"

namespace pf {

/// A game service that a test drives: it holds every request until the test answers it.
class FakeGameServices : public GameServices {
  public:
    bool isSupported = true;
    bool initialiseResult = true;
    bool isSignedIn = false;
    /// Thrown from initialise() when not empty, as a platform's facility may.
    std::string initialiseThrows;
    std::optional<ServicePlayer> signedInPlayer =
        ServicePlayer{"player-1", "Test Player", "tester"};

    Kind serviceKind = Kind::PlayGames;

    [[nodiscard]] bool supported() const override { return isSupported; }
    [[nodiscard]] Kind kind() const override { return serviceKind; }
    bool initialise(const std::string& clientId, std::function<void()> initialised) override {
        initialisedWith = clientId;
        if (!initialiseThrows.empty()) {
            // Thrown after the client id is recorded but before the callback is stored, so this
            // attempt leaves nothing new for finishInitialising() to run.
            throw std::runtime_error(initialiseThrows);
        }
        onInitialised = std::move(initialised);
        // The callback is kept even when the result is false, so a test can still choose to run
        // it.
        return initialiseResult;
    }
    [[nodiscard]] bool signedIn() const override { return isSignedIn; }
    void signIn(std::function<void()> success,
                std::function<void(const std::string&)> failure) override {
        ++signInRequests;
        onSignInSuccess = std::move(success);
        onSignInFailure = std::move(failure);
    }
    [[nodiscard]] std::optional<ServicePlayer> player() const override {
        // signedInPlayer may be set from the start, but it is visible only while signed in.
        return isSignedIn ? signedInPlayer : std::nullopt;
    }
    void registerPlayer() override { ++registrations; }
    void showLeaderboard(const std::string& id) override { shownLeaderboards.push_back(id); }
    void submitScore(double score, const std::string& id,
                     std::function<void(bool, const std::string&)> done) override {
        submitted.emplace_back(score, id);
        if (done) {
            // Reports success at once, so a caller must be ready for its callback to run before
            // submitScore() returns.
            done(true, "");
        }
    }
    void listSavedGames() override { ++listRequests; }
    void openSavedGame(const SavedGame& game) override { openRequests.push_back(game); }
    void createSavedGame(const std::string& name) override { createRequests.push_back(name); }
    void saveSavedGame(const SavedGame& game) override { saveRequests.push_back(game); }

    // What the test answers with.
    void finishInitialising() {
        // Moved to a local before the call, so a callback that initialises again can store a new
        // one without replacing the function now running.
        if (auto cb = std::move(onInitialised)) {
            cb();
        }
    }
    void failSignIn(const std::string& type = "canceled") {
        // The opposite handler is dropped first: one sign-in request gets either success or
        // failure, not both.
        onSignInSuccess = nullptr;
        if (auto cb = std::move(onSignInFailure)) {
            cb(type);
        }
    }
    void succeedSignIn() {
        // Set before the callback, so that signedIn() and player() already give the signed-in
        // answers inside it.
        isSignedIn = true;
        onSignInFailure = nullptr;
        if (auto cb = std::move(onSignInSuccess)) {
            cb();
        }
    }
    /// The notices the game subscribed to, for the test to send.
    const SavedGamesNotices& notices() const { return _notices; }

    std::string initialisedWith;
    std::function<void()> onInitialised;
    std::function<void()> onSignInSuccess;
    std::function<void(const std::string&)> onSignInFailure;
    int signInRequests = 0;
    int registrations = 0;
    int listRequests = 0;
    std::vector<SavedGame> openRequests;
    std::vector<std::string> createRequests;
    std::vector<SavedGame> saveRequests;
    std::vector<std::string> shownLeaderboards;
    std::vector<std::pair<double, std::string>> submitted;
};

}  // namespace pf
