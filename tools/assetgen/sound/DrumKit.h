#pragma once

#include <string>

namespace assetgen::music {

/// The drum sounds of one track and its one-bar groove. A pattern holds 16 sixteenth steps:
/// 'x' is a full hit, 'o' a soft one, any other character a rest.
struct DrumKit {
    std::string kick = "x...x...x...x...";
    std::string snare = "....x.......x...";
    std::string clap;
    std::string hat = "..x...x...x...x.";
    std::string openHat;

    double kickHighHz = 160.0;
    double kickLowHz = 48.0;
    double kickDecay = 0.22;
    double snareToneHz = 190.0;
    double snareDecay = 0.15;
    double hatDecay = 0.035;
    double openHatDecay = 0.16;
    /// Hats and snare from held two-level noise, for a grittier console kit.
    bool chipNoise = false;

    double kickGain = 0.55;
    double snareGain = 0.32;
    double clapGain = 0.28;
    double hatGain = 0.11;
    double crashGain = 0.12;
};

}  // namespace assetgen::music
