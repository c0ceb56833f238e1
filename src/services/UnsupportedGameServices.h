#pragma once

#include "GameServices.h"

namespace pf {

/// The desktop default: a device without any game service. The game then runs on the local
/// store; leaderboard calls are logged and dropped by the caller.
class UnsupportedGameServices : public GameServices {
  public:
    [[nodiscard]] bool supported() const override { return false; }
    bool initialise(const std::string&, std::function<void()>) override { return false; }
    [[nodiscard]] bool signedIn() const override { return false; }
    void signIn(std::function<void()>, std::function<void(const std::string&)> failure) override {
        if (failure) {
            failure("unsupported");
        }
    }
    void showLeaderboard(const std::string&) override {}
    void submitScore(double, const std::string&,
                     std::function<void(bool, const std::string&)> done) override {
        if (done) {
            done(false, "unsupported");
        }
    }
};

}  // namespace pf
