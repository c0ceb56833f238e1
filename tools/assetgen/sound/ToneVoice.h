#pragma once

namespace assetgen::music {

enum class Wave {
    Pulse12,          ///< 12.5 % pulse: thin and nasal
    Pulse25,          ///< 25 % pulse: the classic bright lead
    Square,           ///< 50 % pulse: hollow
    Pwm,              ///< pulse whose width drifts, for a moving, chorus-like lead
    Triangle,         ///< smooth, flute-like
    SteppedTriangle,  ///< triangle in 16 steps, the grainy console bass
    Saw,              ///< buzzy; usually tamed with the low-pass
    Bell,             ///< two-operator FM bell
};

/// How one pitched part of a track sounds. Times are seconds, levels 0..1.
struct ToneVoice {
    Wave wave = Wave::Square;
    int octave = 0;  ///< octaves above the track's tonic
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;
    double vibratoDepth = 0.0;  ///< semitones
    double vibratoRate = 5.5;   ///< Hz
    double vibratoDelay = 0.15;
    double lowpassHz = 0.0;    ///< 0 leaves the wave unfiltered
    double glide = 0.0;        ///< seconds to slide in from a preceding legato note
    double detuneCents = 0.0;  ///< 0 = one oscillator; else a second one this far sharp
    double gain = 0.0;         ///< 0 mutes the part
    double pan = 0.0;          ///< -1 left .. 1 right
};

}  // namespace assetgen::music
