#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DrumKit.h"
#include "Section.h"
#include "ToneVoice.h"

namespace assetgen::music {

/// Everything that makes one background track itself. The composer turns it into notes.
///
/// Rhythm strings use sixteenth steps: 'x' starts a note, '-' holds it, '.' rests. Bass
/// figures (16 steps) name the note instead of 'x': 'r' chord root, 'o' root an octave up,
/// 'f' fifth, 't' third, 's' seventh, 'a' the scale step below the next chord's root.
struct SongStyle {
    double bpm = 120.0;
    int tonic = 60;                 ///< MIDI note of the key note, octave 4
    std::array<int, 7> scale{};     ///< semitones of the mode above the tonic
    std::vector<int> avoidDegrees;  ///< scale degrees (0-6) the melody leaves out
    /// The sections in playing order; the last one leads back into the first.
    std::vector<Section> form;
    std::vector<int> progressionA;  ///< chord roots as scale degrees, one per bar, repeating
    std::vector<int> progressionB;  ///< for 'B' sections
    std::vector<int> progressionE;  ///< for the bridge, 'E'
    std::string rhythmA;            ///< 32 steps: the lead motif of phrase A
    std::string rhythmB;            ///< 32 steps: the lead motif of phrase B and the bridge
    std::string rhythmEnd;          ///< 32 steps: the closing two bars of every phrase
    std::string bassFigure;         ///< 16 steps
    std::string arpFigure;          ///< scale steps above the chord root, one digit a note
    double arpSteps = 1.0;          ///< sixteenths per arpeggio note (0.5 = thirty-seconds)
    double swing = 0.0;             ///< delay of the off sixteenths, in sixteenths
    double echoSteps = 0.0;         ///< lead echo delay in sixteenths; 0 = no echo
    double echoGain = 0.0;
    ToneVoice lead;
    ToneVoice bass;
    ToneVoice arp;
    ToneVoice pad;
    DrumKit drums;
    std::uint64_t seed = 1;
};

}  // namespace assetgen::music
