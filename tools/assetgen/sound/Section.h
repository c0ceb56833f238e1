#pragma once

#include <string>

namespace assetgen::music {

/// One stretch of a track's form, a whole number of bars.
///
/// Kinds: 'A' and 'B' lead phrases over their own chords, 'D' phrase A again with a harmony a
/// third below, 'E' a bridge (a tune of its own over the bridge chords); these last 8 bars.
/// 'C' is a breakdown over the A chords without lead, its last bar a riser; 'I' an
/// instrumental stretch over the A chords without lead, for an intro or an outro. Both take
/// 1 to 16 bars.
///
/// Voices, one letter each: 'b' bass, 'a' arpeggio, 'p' pad, 'k' kick, 's' snare and clap
/// (and the fills), 'h' hats, 'c' a crash on the first beat. The lead plays in every phrase.
struct Section {
    char kind = 'A';
    int bars = 8;
    std::string voices = "bapkshc";
    int transpose = 0;      ///< semitones above the track's key, for a key change
    bool halfTime = false;  ///< the groove's first half-bar stretched over the whole bar
};

}  // namespace assetgen::music
