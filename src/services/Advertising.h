#pragma once

#include <functional>
#include <string>

#include "AdvertisingNotices.h"

namespace pf {

/// The platform's advertising (a smart banner and interstitials), as the game needs it.
/// Every answer comes as a notice on a later frame; the game's rules live in Main.
class Advertising {
  public:
    virtual ~Advertising() = default;

    [[nodiscard]] virtual bool supported() const = 0;
    /// Where the notices go; set once, before initialise().
    virtual void setNotices(AdvertisingNotices notices) { _notices = std::move(notices); }
    virtual void initialise(const std::string& /*bannerUnitId*/) {}
    /// A banner as wide as the screen, centred at the bottom and visible; `received` tells
    /// when it (or a newer one) has arrived.
    virtual void showSmartBanner() {}
    /// Height of the banner last received, in device pixels; 0 before one.
    [[nodiscard]] virtual int bannerHeightPx() const { return 0; }
    /// Loads an interstitial without showing it: `received` (interstitial) or `failed`.
    virtual void requestInterstitial(const std::string& /*unitId*/) {}
    [[nodiscard]] virtual bool interstitialReady() const { return false; }
    /// Shows the ready interstitial: `presented`, and `dismissed` once the player is back.
    virtual void showInterstitial() {}

  protected:
    AdvertisingNotices _notices;
};

}  // namespace pf
