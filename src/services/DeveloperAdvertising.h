#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Advertising.h"
#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Quad.h"
#include "engine/Timers.h"

namespace pf {

class Engine;

/// Placeholder advertisements for the desktop, chosen by a setting, so that the banner's
/// rescale and the interstitial's pause can be seen: a grey banner of a chosen height in
/// device pixels along the bottom of the screen, and a dark full-screen interstitial with a
/// close button, which also closes by itself after AUTO_CLOSE_MS (a scripted or autopiloted
/// session never stays under it). Like a real service it answers on later frames, and its
/// pictures stay in front of everything the game shows.
class DeveloperAdvertising : public Advertising {
  public:
    /// After a request, an interstitial is ready this much later.
    static constexpr double LOAD_MS = 500.0;
    static constexpr double AUTO_CLOSE_MS = 5000.0;
    static constexpr double ANSWER_MS = 20.0;

    DeveloperAdvertising(Engine& engine, int bannerPx);
    ~DeveloperAdvertising() override;
    DeveloperAdvertising(const DeveloperAdvertising&) = delete;
    DeveloperAdvertising& operator=(const DeveloperAdvertising&) = delete;

    [[nodiscard]] bool supported() const override { return true; }
    void showSmartBanner() override;
    [[nodiscard]] int bannerHeightPx() const override { return _bannerShown ? _bannerPx : 0; }
    void requestInterstitial(const std::string& unitId) override;
    [[nodiscard]] bool interstitialReady() const override { return _ready; }
    void showInterstitial() override;
    [[nodiscard]] bool interstitialShowing() const { return _interstitial->parent() != nullptr; }

  private:
    void later(double ms, std::function<void()> answer);
    void closeInterstitial();
    void keepInFront();

    Engine& _engine;
    int _bannerPx;
    bool _bannerShown = false;
    bool _ready = false;
    bool _loading = false;
    std::shared_ptr<Quad> _banner;
    std::shared_ptr<Container> _interstitial;
    std::shared_ptr<Button> _close;
    Timers::Id _autoClose = 0;
    Timers::Id _front = 0;
    std::vector<Timers::Id> _pending;
};

}  // namespace pf
