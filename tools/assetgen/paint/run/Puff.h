#pragma once

namespace assetgen::art::run {

/// One round lobe of a cloud, bush or foam bank.
struct Puff {
    double x = 0;
    double y = 0;
    double r = 0;
    bool gloss = false;  ///< gets a small white highlight on its upper left
};

}  // namespace assetgen::art::run
