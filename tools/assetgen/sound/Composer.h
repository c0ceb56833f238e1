#pragma once

#include <string>
#include <vector>

#include "NoteEvent.h"
#include "Random.h"
#include "SongStyle.h"

namespace assetgen::music {

/// Writes the notes of one track from its style, section by section of its form: lead phrases
/// built from a repeated motif over the chord progression, bass figures, arpeggios, pads and
/// the drum groove with fills, each played only in the sections that name it. The same style
/// always gives the same notes.
class Composer {
  public:
    /// Throws std::invalid_argument when the style is malformed (see SongStyle).
    explicit Composer(const SongStyle& style);

    [[nodiscard]] std::vector<NoteEvent> compose();
    /// Length of the loop in seconds: whole bars only.
    [[nodiscard]] double loopSeconds() const;

  private:
    struct Slot {
        int start;   ///< sixteenth within the two-bar cell
        int length;  ///< sixteenths
    };

    static void check(const SongStyle& style);
    [[nodiscard]] static std::vector<Slot> parseRhythm(const std::string& pattern);
    [[nodiscard]] double stepTime(double step) const;
    /// MIDI note of scale degree `degree` in the key of the section being written.
    [[nodiscard]] int midiOfDegree(int degree, int octave) const;
    [[nodiscard]] int chordRoot(char kind, int barInSection) const;
    /// Chord root of bar `bar` of the loop; bars past the end wrap to the start.
    [[nodiscard]] int chordRootAtBar(int bar) const;
    [[nodiscard]] int loopBars() const;
    [[nodiscard]] bool avoided(int degree) const;

    /// Scale-step offsets from the chord root for each slot of a motif.
    [[nodiscard]] std::vector<int> inventMotif(const std::vector<Slot>& slots, synth::Random& rng,
                                               int startOffset, bool closing) const;
    void addLeadPhrase(int firstBar, const Section& section);
    void addBass(int bar, const Section& section, int barInSection);
    void addArp(int bar, const Section& section, int barInSection);
    void addPad(int bar, const Section& section, int barInSection);
    void addDrums(int bar, const Section& section, int barInSection);
    void hit(Part part, double step, double velocity, double pan);

    const SongStyle& _style;
    double _stepSeconds;
    synth::Random _feel;  ///< velocity humanising
    std::vector<NoteEvent> _events;
    int _transpose = 0;  ///< key change of the section being written, semitones
};

}  // namespace assetgen::music
