#pragma once

#include <functional>
#include <string>

namespace pf {

/// What the advertising service tells, one callback a notice; any may be left empty.
struct AdvertisingNotices {
    /// An advertisement arrived: the interstitial, or else the banner.
    std::function<void(bool interstitial)> received;
    std::function<void(bool interstitial, const std::string& error)> failed;
    /// A full-screen advertisement covers the game, and is gone again.
    std::function<void()> presented;
    std::function<void()> dismissed;
    /// The player left the app through an advertisement.
    std::function<void()> leftApp;
};

}  // namespace pf
