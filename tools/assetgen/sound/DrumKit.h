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

    double kickHighHz = 160.0;  ///< pitch of the kick's attack, falling to kickLowHz
    double kickLowHz = 48.0;
    double kickDecay = 0.22;  ///< seconds
    double kickSweep = 0.03;  ///< seconds the pitch takes to fall most of the way
    double kickClick = 0.25;  ///< level of the noise tick on the beater, against the body
    double kickDrive = 1.4;   ///< saturation of the body: 1 round, 3 hard and square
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
