#pragma once

#include <functional>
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

    [[nodiscard]] bool supported() const override { return isSupported; }
    bool initialise(std::function<void()> initialised) override {
        onInitialised = std::move(initialised);
        return initialiseResult;
    }
    [[nodiscard]] bool signedIn() const override { return isSignedIn; }
    void signIn(std::function<void()> success,
                std::function<void(const std::string&)> failure) override {
        ++signInRequests;
        onSignInSuccess = std::move(success);
        onSignInFailure = std::move(failure);
    }
    void showLeaderboard(const std::string& id) override { shownLeaderboards.push_back(id); }
    void submitScore(double score, const std::string& id,
                     std::function<void(bool, const std::string&)> done) override {
        submitted.emplace_back(score, id);
        if (done) {
            done(true, "");
        }
    }

    // What the test answers with.
    void finishInitialising() {
        if (auto cb = std::move(onInitialised)) {
            cb();
        }
    }
    void failSignIn(const std::string& type = "canceled") {
        onSignInSuccess = nullptr;
        if (auto cb = std::move(onSignInFailure)) {
            cb(type);
        }
    }

    std::function<void()> onInitialised;
    std::function<void()> onSignInSuccess;
    std::function<void(const std::string&)> onSignInFailure;
    int signInRequests = 0;
    std::vector<std::string> shownLeaderboards;
    std::vector<std::pair<double, std::string>> submitted;
};

}  // namespace pf
