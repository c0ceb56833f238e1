#pragma once

#include <functional>

namespace pf {

/// The platform's advertising (a smart banner and interstitials), as the game needs it.
class Advertising {
  public:
    virtual ~Advertising() = default;

    [[nodiscard]] virtual bool supported() const = 0;
    /// Height in points the banner takes at the bottom of the screen; 0 without a banner.
    [[nodiscard]] virtual int bannerHeight() const = 0;
    virtual void showBanner() = 0;
    /// Shows a full-screen advertisement; `closed` follows when the player is back.
    virtual void showInterstitial(std::function<void()> closed) = 0;
};

}  // namespace pf
