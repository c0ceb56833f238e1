/*
 * Turns a checked song style into a flat list of timed note events. The constructor rejects
 * malformed styles, and the later code indexes progressions, figures and rhythms on the strength
 * of those checks. compose() then walks the form, sets the key change for the section, writes its
 * lead phrase if it has one, and adds bass, arpeggio, pad and drums bar by bar. Pitches pass
 * through midiOfDegree() and most start times through stepTime(), so key and swing are each
 * applied in one place. Lead, bass and drum notes draw their velocity from the shared _feel
 * generator as they are written, so reordering or adding such notes changes the velocities of
 * those that follow.
 */
#include "Composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace assetgen::music {

namespace {

constexpr int kStepsPerBar = 16;
/// A lead phrase: three statements of its two-bar motif and a closing cell.
constexpr int kPhraseBars = 8;
constexpr int kMaxSectionBars = 16;
constexpr int kCellSteps = 2 * kStepsPerBar;
// Held notes stop a little early so repeated pitches re-attack audibly.
constexpr double kLeadGate = 0.9;
constexpr double kBassGate = 0.8;

// Rounds towards minus infinity, where plain integer division rounds towards zero. floorDiv(-1, 7)
// is -1 and wrap(-1, 7) is 6, so the degree just below the key note becomes the seventh degree one
// octave down. Both expect a positive b.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int wrap(int a, int b) {
    return a - b * floorDiv(a, b);
}

/// The chord tones among scale-step offsets from the chord root.
constexpr int kChordTones[] = {-5, -3, 0, 2, 4, 7, 9};

bool hasLead(char kind) {
    return kind == 'A' || kind == 'B' || kind == 'D' || kind == 'E';
}

bool plays(const Section& section, char voice) {
    return section.voices.find(voice) != std::string::npos;
}

}  // namespace

// The style is held by reference and must outlive the composer. A beat is four sixteenths, so 120
// bpm gives a step of 0.125 seconds.
Composer::Composer(const SongStyle& style)
    : _style(style), _stepSeconds(60.0 / style.bpm / 4.0), _feel(style.seed * 7 + 3) {
    check(style);
}

void Composer::check(const SongStyle& style) {
    const auto fail = [](const std::string& what) {
        throw std::invalid_argument("song style: " + what);
    };
    const auto has = [&](char kind) {
        return std::any_of(style.form.begin(), style.form.end(),
                           [kind](const Section& s) { return s.kind == kind; });
    };
    const auto notes = [](const std::string& rhythm) {
        return std::count(rhythm.begin(), rhythm.end(), 'x');
    };
    // Written as a negated range test so that a NaN tempo fails too.
    if (!(style.bpm >= 40.0 && style.bpm <= 300.0)) {
        fail("tempo out of range");
    }
    if (style.form.empty()) {
        fail("the form has no sections");
    }
    for (const Section& section : style.form) {
        if (std::string("ABCDEI").find(section.kind) == std::string::npos) {
            fail(std::string("no section kind '") + section.kind + "'");
        }
        // Lead sections must be exactly eight bars because addLeadPhrase() writes four two-bar
        // cells and places one chord root per bar. The others may have 1 to 16 bars, which also
        // keeps loopBars() above zero.
        if (hasLead(section.kind) ? section.bars != kPhraseBars
                                  : section.bars < 1 || section.bars > kMaxSectionBars) {
            fail(std::string("section '") + section.kind + "' of " + std::to_string(section.bars) +
                 " bars");
        }
        if (section.voices.find_first_not_of("bapkshc") != std::string::npos) {
            fail("voices are b, a, p, k, s, h and c, not '" + section.voices + "'");
        }
        if (std::abs(section.transpose) > 12) {
            fail("a key change of more than an octave");
        }
    }
    // Progression A is required whatever the form, since chordRoot() uses it for each kind other
    // than B and E. The other two may be empty when no section needs them.
    if (style.progressionA.empty() || (has('B') && style.progressionB.empty()) ||
        (has('E') && style.progressionE.empty())) {
        fail("a section without chords");
    }
    for (const auto* prog : {&style.progressionA, &style.progressionB, &style.progressionE}) {
        if (std::any_of(prog->begin(), prog->end(), [](int d) { return d < 0 || d > 6; })) {
            fail("chord roots are scale degrees 0 to 6");
        }
    }
    // The limit keeps slot.start / 16 at 0 or 1, so the bar index in addLeadPhrase() stays within
    // its eight placed roots. rhythmEnd may hold no notes, which leaves the closing cell silent.
    for (const auto* rhythm : {&style.rhythmA, &style.rhythmB, &style.rhythmEnd}) {
        if (rhythm->size() > static_cast<std::size_t>(kCellSteps)) {
            fail("a lead rhythm longer than two bars");
        }
    }
    // addLeadPhrase() reads motif.back(), so the rhythm behind a motif needs at least one note. D
    // borrows rhythm A and E borrows rhythm B.
    if ((has('A') || has('D')) && notes(style.rhythmA) == 0) {
        fail("phrase A has no notes");
    }
    if ((has('B') || has('E')) && notes(style.rhythmB) == 0) {
        fail("phrase B has no notes");
    }
    if (style.bass.gain > 0.0 && style.bassFigure.size() != kStepsPerBar) {
        fail("the bass figure must hold one bar of sixteenths");
    }
    if (style.arp.gain > 0.0 && !style.arpFigure.empty()) {
        if (style.arpFigure.find_first_not_of("0123456789") != std::string::npos) {
            fail("arpeggio notes are digits");
        }
        // A step of 0.5 gives 32 notes and 4/3 gives 12, both accepted; a step of 3 gives 5.33 and
        // is refused. The tolerance lets through fractions such as 4/3 that a double cannot hold
        // exactly.
        const double count = kStepsPerBar / style.arpSteps;
        if (!(style.arpSteps > 0.0) || std::abs(count - std::round(count)) > 1e-9) {
            fail("arpeggio notes must fill a bar exactly");
        }
    }
    if (style.swing < 0.0 || style.swing >= 1.0) {
        fail("swing is a fraction of a sixteenth");
    }
}

int Composer::loopBars() const {
    int bars = 0;
    for (const Section& section : _style.form) {
        bars += section.bars;
    }
    return bars;
}

double Composer::loopSeconds() const {
    // Swing does not enter here: it delays odd steps only, and bar lines fall on even ones.
    return static_cast<double>(loopBars() * kStepsPerBar) * _stepSeconds;
}

// An 'x' starts a note and each '-' directly after it lengthens it by a step. A '-' after a rest
// is ignored: "x--x.-" gives a note at 0 of length 3 and a note at 3 of length 1.
std::vector<Composer::Slot> Composer::parseRhythm(const std::string& pattern) {
    std::vector<Slot> slots;
    for (int i = 0; i < static_cast<int>(pattern.size()); ++i) {
        if (pattern[i] == 'x') {
            slots.push_back({i, 1});
        } else if (pattern[i] == '-' && !slots.empty() &&
                   slots.back().start + slots.back().length == i) {
            ++slots.back().length;
        }
    }
    return slots;
}

// Delays odd whole sixteenths by the swing fraction: with swing 0.3, step 3 sounds at 3.3 steps
// while step 4 stays put. Fractional steps are not moved.
double Composer::stepTime(double step) const {
    const double whole = std::floor(step);
    const bool offBeat = whole == step && static_cast<long>(whole) % 2 == 1;
    return (step + (offBeat ? _style.swing : 0.0)) * _stepSeconds;
}

// Degrees outside 0 to 6 carry into the neighbouring octaves: degree 9 is scale[2] one octave up,
// and degree -1 is scale[6] one octave down.
int Composer::midiOfDegree(int degree, int octave) const {
    return _style.tonic + _transpose + 12 * (octave + floorDiv(degree, 7)) +
           _style.scale[wrap(degree, 7)];
}

// The progression restarts with each section and repeats when shorter than it: with four chords,
// bar 5 takes entry 1.
int Composer::chordRoot(char kind, int barInSection) const {
    const auto& prog = kind == 'B'   ? _style.progressionB
                       : kind == 'E' ? _style.progressionE
                                     : _style.progressionA;
    return prog[barInSection % prog.size()];
}

int Composer::chordRootAtBar(int bar) const {
    // Walks the form, subtracting section lengths until the bar falls inside one. With sections of
    // 8 and 4 bars, bar 9 is bar 1 of the second, and bar 12 wraps to the very first. As b starts
    // below the sum of the lengths, the walk finds a section before the final return.
    int b = wrap(bar, loopBars());
    for (const Section& section : _style.form) {
        if (b < section.bars) {
            return chordRoot(section.kind, b);
        }
        b -= section.bars;
    }
    return chordRoot('A', 0);
}

bool Composer::avoided(int degree) const {
    const int d = wrap(degree, 7);
    return std::find(_style.avoidDegrees.begin(), _style.avoidDegrees.end(), d) !=
           _style.avoidDegrees.end();
}

// Walks from startOffset through the slots, choosing each offset from the one before. The result
// depends on the exact sequence of random draws, so an added, removed or reordered draw changes
// the tunes of existing songs.
std::vector<int> Composer::inventMotif(const std::vector<Slot>& slots, synth::Random& rng,
                                       int startOffset, bool closing) const {
    std::vector<int> offsets;
    int prev = startOffset;
    int direction = rng.chance(0.5) ? 1 : -1;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const Slot& slot = slots[k];
        // Notes on a beat, or held for at least a beat, must fit the chord; the short ones between
        // them may pass through other scale steps.
        const bool strong = slot.start % 4 == 0 || slot.length >= 4;
        int next = prev;
        if (strong) {
            // Land on a chord tone a little way along the current direction.
            const int target = prev + direction * (1 + rng.below(3));
            int best = kChordTones[0];
            // Picks the tone nearest the target: from 4 going up, a target of 6 lands on 7. A
            // target of 3 lies equally far from 2 and 4, so a random draw decides between them.
            for (int tone : kChordTones) {
                if (std::abs(tone - target) < std::abs(best - target) ||
                    (std::abs(tone - target) == std::abs(best - target) && rng.chance(0.5))) {
                    best = tone;
                }
            }
            next = best;
            if (rng.chance(0.3)) {
                direction = -direction;
            }
        } else {
            // Half of the weak notes step onwards, 15 percent step back, 15 percent repeat the
            // pitch and 20 percent skip two steps onwards.
            const double r = rng.uniform();
            if (r < 0.5) {
                next = prev + direction;
            } else if (r < 0.65) {
                next = prev - direction;
            } else if (r < 0.8) {
                next = prev;
            } else {
                next = prev + 2 * direction;
            }
        }
        // Keeps the melody within -3 to 9 and turns it round at the edge, so the next notes do not
        // keep pushing against the limit. The lowest chord tone, -5, ends up as -3, which is a
        // chord tone as well.
        if (next > 9 || next < -3) {
            direction = -direction;
            next = std::clamp(next, -3, 9);
        }
        if (closing && k + 1 == slots.size()) {
            // Phrases close on the chord root, in whichever octave is nearer.
            next = std::abs(prev - 7) < std::abs(prev) ? 7 : 0;
        }
        offsets.push_back(next);
        prev = next;
    }
    return offsets;
}

// Writes motif, answer, motif and closing cell, two bars each, over the chords of the section.
// Offsets are relative to the chord root, so a repeated motif follows the harmony. D uses the seed
// and rhythm of A and so plays the same tune, with a second voice added.
void Composer::addLeadPhrase(int firstBar, const Section& section) {
    const char kind = section.kind;
    const bool phraseB = kind == 'B' || kind == 'E';
    const auto motifSlots = parseRhythm(phraseB ? _style.rhythmB : _style.rhythmA);
    const auto endSlots = parseRhythm(_style.rhythmEnd);
    // Same letter, same tune: the motif is seeded by the phrase, not by its position. The
    // bridge invents a tune of its own on phrase B's rhythm.
    synth::Random rng(_style.seed * 131 + (kind == 'E' ? 3 : phraseB ? 2 : 1));
    const auto motif = inventMotif(motifSlots, rng, 4, false);
    auto answer = motif;
    {
        // The second statement changes its last third.
        const std::size_t keep = motif.size() - motif.size() / 3;
        const std::vector<Slot> tail(motifSlots.begin() + static_cast<long>(keep),
                                     motifSlots.end());
        const auto fresh = inventMotif(tail, rng, motif[keep > 0 ? keep - 1 : 0], false);
        std::copy(fresh.begin(), fresh.end(), answer.begin() + static_cast<long>(keep));
    }
    const auto closing = inventMotif(endSlots, rng, motif.back(), true);

    // Chord roots placed near the previous one, so the motif moves by small steps when the
    // harmony changes.
    int placed[kPhraseBars];
    int previous = 0;
    for (int b = 0; b < kPhraseBars; ++b) {
        const int root = chordRoot(kind, b);
        int best = root;
        for (int candidate : {root - 7, root, root + 7}) {
            // Each root from 0 to 6 has at least one octave position within -4 to 5. After a chord
            // placed at 0, root 5 goes to -2 and not up to 5; root 6 itself lies outside the range
            // and becomes -1.
            if (candidate >= -4 && candidate <= 5 &&
                (std::abs(candidate - previous) < std::abs(best - previous) || best < -4 ||
                 best > 5)) {
                best = candidate;
            }
        }
        placed[b] = best;
        previous = best;
    }

    const double pan = _style.lead.pan;
    double lastMidi = -1.0;
    double lastEnd = -1.0;
    for (int cell = 0; cell < 4; ++cell) {
        const auto& slots = cell == 3 ? endSlots : motifSlots;
        const auto& offsets = cell == 1 ? answer : cell == 3 ? closing : motif;
        for (std::size_t k = 0; k < slots.size(); ++k) {
            const int barInSection = 2 * cell + slots[k].start / kStepsPerBar;
            int degree = placed[barInSection] + offsets[k];
            // Root and offset together can reach -7 to 14; one octave shift brings them back to -4
            // to 10 without changing the note name.
            if (degree > 10) {
                degree -= 7;
            } else if (degree < -4) {
                degree += 7;
            }
            // Moves an avoided degree up one step, or down when the step above is avoided too.
            if (avoided(degree)) {
                degree += avoided(degree + 1) ? -1 : 1;
            }
            const double startStep =
                (firstBar + 2 * cell) * kStepsPerBar + static_cast<double>(slots[k].start);
            NoteEvent e;
            e.part = Part::Lead;
            e.start = stepTime(startStep);
            e.length = (slots[k].length - 1 + kLeadGate) * _stepSeconds;
            e.midi = midiOfDegree(degree, _style.lead.octave);
            // A note starting less than 1.2 steps after the last one ended takes that pitch as its
            // fromMidi. Without swing, adjoining notes are 0.1 step apart and a one-step rest
            // leaves 1.1, so both count; a two-step rest does not. The first note of a phrase has
            // no predecessor, marked by a negative lastEnd.
            const bool legato = lastEnd >= 0.0 && e.start - lastEnd < 1.2 * _stepSeconds;
            e.fromMidi = legato ? lastMidi : e.midi;
            e.velocity = (slots[k].start % 4 == 0 ? 1.0 : 0.85) * (1.0 + 0.05 * _feel.bipolar());
            e.pan = pan;
            _events.push_back(e);
            lastMidi = e.midi;
            lastEnd = e.start + e.length;
            // The echo goes to the opposite side, or to the right when the lead is centred. Its
            // start may lie beyond the loop's end, as nothing here wraps it.
            if (_style.echoSteps > 0.0) {
                NoteEvent echo = e;
                echo.start += _style.echoSteps * _stepSeconds;
                echo.fromMidi = echo.midi;
                echo.velocity *= _style.echoGain;
                echo.pan = pan > 0.0 ? -0.5 : 0.5;
                _events.push_back(echo);
            }
            // The second voice runs two scale steps below the lead, after the lead's degree has
            // been folded and nudged. It gets no echo.
            if (kind == 'D') {
                NoteEvent harmony = e;
                harmony.part = Part::Harmony;
                harmony.midi = midiOfDegree(degree - 2, _style.lead.octave);
                harmony.fromMidi = harmony.midi;
                harmony.pan = pan > 0.0 ? -0.35 : 0.35;
                _events.push_back(harmony);
            }
        }
    }
}

void Composer::addBass(int bar, const Section& section, int barInSection) {
    // check() verifies the figure's length only when the bass has gain, so this return must come
    // before the figure is indexed.
    if (_style.bass.gain <= 0.0 || !plays(section, 'b')) {
        return;
    }
    const int root = chordRoot(section.kind, barInSection);
    // The approach note leads into the next bar's chord, across sections and over the loop
    // point into the first bar.
    const int nextRoot = chordRootAtBar(bar + 1);
    // Bass roots sit in one octave, degrees 0 to 6 above the key note, so the next bar's
    // root is this far away.
    const int toNext = wrap(nextRoot, 7) - wrap(root, 7);
    std::string figure = section.kind == 'C' ? std::string("r-------o-------") : _style.bassFigure;
    if (section.halfTime) {
        // Each step of the figure's first half-bar held for two.
        for (int i = kStepsPerBar - 1; i >= 0; --i) {
            // Working backwards lets the figure be stretched in place, since entry i / 2 is read
            // before it is overwritten. A start of "r.o-" becomes "r-..o---".
            const char c = figure[i / 2];
            figure[i] = i % 2 == 0 || c == '.' ? c : '-';
        }
    }
    for (int i = 0; i < kStepsPerBar; ++i) {
        const char c = figure[i];
        int offset = 0;
        switch (c) {
            case 'r':
                offset = 0;
                break;
            case 'o':
                offset = 7;
                break;
            case 'f':
                offset = 4;
                break;
            case 't':
                offset = 2;
                break;
            case 's':
                offset = 6;
                break;
            case 'a':
                // One scale step below the next root: from root 0 to 5 the approach note is degree
                // 4, from root 5 to 0 it is degree -1.
                offset = toNext - 1;
                break;
            default:
                continue;
        }
        int length = 1;
        // Held notes end at the bar line, and a '-' opening a bar does not continue the previous
        // one.
        while (i + length < kStepsPerBar && figure[i + length] == '-') {
            ++length;
        }
        NoteEvent e;
        e.part = Part::Bass;
        e.start = stepTime(bar * kStepsPerBar + i);
        e.length = (length - 1 + kBassGate) * _stepSeconds;
        e.midi = midiOfDegree(wrap(root, 7) + offset, _style.bass.octave);
        e.fromMidi = e.midi;
        e.velocity = (i % 4 == 0 ? 1.0 : 0.82) * (1.0 + 0.04 * _feel.bipolar());
        e.pan = _style.bass.pan;
        _events.push_back(e);
    }
}

void Composer::addArp(int bar, const Section& section, int barInSection) {
    if (_style.arp.gain <= 0.0 || _style.arpFigure.empty() || !plays(section, 'a')) {
        return;
    }
    const int root = wrap(chordRoot(section.kind, barInSection), 7);
    const int count = static_cast<int>(std::lround(kStepsPerBar / _style.arpSteps));
    const double level = section.kind == 'C' ? 1.3 : 1.0;
    for (int i = 0; i < count; ++i) {
        // Digits count scale steps above the root, so 0, 2, 4 spell the triad and 7 is the octave.
        // The figure starts afresh in every bar.
        const int offset = _style.arpFigure[i % _style.arpFigure.size()] - '0';
        const double step = bar * kStepsPerBar + i * _style.arpSteps;
        NoteEvent e;
        e.part = Part::Arp;
        // Notes shorter than a sixteenth are not swung: stepTime() would delay only those that
        // land on odd whole steps and make the run uneven.
        e.start = _style.arpSteps >= 1.0 ? stepTime(step) : step * _stepSeconds;
        e.length = 0.75 * _style.arpSteps * _stepSeconds;
        e.midi = midiOfDegree(root + offset, _style.arp.octave);
        e.fromMidi = e.midi;
        e.velocity = level * (i % 4 == 0 ? 1.0 : 0.8);
        e.pan = _style.arp.pan;
        _events.push_back(e);
    }
}

void Composer::addPad(int bar, const Section& section, int barInSection) {
    if (_style.pad.gain <= 0.0 || !plays(section, 'p')) {
        return;
    }
    const int root = wrap(chordRoot(section.kind, barInSection), 7);
    // Chord tones are folded down into the octave starting three semitones below the tonic, so the
    // voices stay close together as chords change. A tone 11 semitones above the tonic drops to 1
    // below it; one 7 above stays.
    const int low = _style.tonic + _transpose + 12 * _style.pad.octave - 3;
    for (int k = 0; k < 3; ++k) {
        int midi = midiOfDegree(root + 2 * k, _style.pad.octave);
        while (midi >= low + 12) {
            midi -= 12;
        }
        NoteEvent e;
        e.part = Part::Pad;
        e.start = stepTime(bar * kStepsPerBar);
        e.length = (kStepsPerBar - 0.5) * _stepSeconds;
        e.midi = midi;
        e.fromMidi = midi;
        e.velocity = section.kind == 'C' ? 1.6 : 1.0;
        e.pan = (k - 1) * 0.4;
        _events.push_back(e);
    }
}

void Composer::hit(Part part, double step, double velocity, double pan) {
    NoteEvent e;
    e.part = part;
    e.start = stepTime(step);
    e.velocity = velocity * (1.0 + 0.06 * _feel.bipolar());
    e.pan = pan;
    _events.push_back(e);
}

void Composer::addDrums(int bar, const Section& section, int barInSection) {
    const DrumKit& kit = _style.drums;
    const bool lastBar = barInSection == section.bars - 1;
    const bool breakdown = section.kind == 'C';
    const bool kicks = plays(section, 'k');
    const bool snares = plays(section, 's');
    const bool hats = plays(section, 'h');
    const auto level = [&section](const std::string& pattern, int i) {
        // In half time only even steps can sound, and step i reads entry i / 2: a hit at entry 4
        // lands on step 8, and the second half of the pattern is unused. Patterns that are empty
        // or too short count as rests.
        if (section.halfTime) {
            if (i % 2 == 1) {
                return 0.0;
            }
            i /= 2;
        }
        if (i >= static_cast<int>(pattern.size())) {
            return 0.0;
        }
        return pattern[i] == 'x' ? 1.0 : pattern[i] == 'o' ? 0.55 : 0.0;
    };
    const int base = bar * kStepsPerBar;
    if (barInSection == 0 && plays(section, 'c')) {
        hit(Part::Crash, base, 1.0, -0.3);
    }
    for (int i = 0; i < kStepsPerBar; ++i) {
        // Fills: the last beat of a section rolls on the snare; a breakdown builds up over
        // its whole last bar.
        const bool fill = snares && lastBar && (breakdown ? true : i >= 12);
        if (fill) {
            const bool roll = breakdown ? (i < 8 ? i % 2 == 0 : true) : true;
            if (roll) {
                // The snare rises from 0.3 to 1.0 over the sixteen steps of a breakdown, in
                // eighths for the first half and sixteenths after. Elsewhere the four steps go
                // 0.55, 0.7, 0.85, 1.0.
                const double rise = breakdown ? 0.3 + 0.7 * i / 15.0 : 0.55 + 0.15 * (i - 12);
                hit(Part::Snare, base + i, rise, 0.1 * ((i % 2) * 2 - 1));
            }
            if (kicks && i % 4 == 0) {
                hit(Part::Kick, base + i, 0.9, 0.0);
            }
            // A fill replaces the groove, so hats, claps and the patterned kick pause while it
            // lasts.
            continue;
        }
        if (breakdown) {
            // A breakdown ignores the kick pattern: one kick on the downbeat, and a second on step
            // 10 of every other bar. Snare and clap stay out until the fill.
            if (kicks && (i == 0 || (barInSection % 2 == 1 && i == 10))) {
                hit(Part::Kick, base + i, 0.8, 0.0);
            }
            if (const double v = level(kit.hat, i); hats && v > 0.0) {
                hit(Part::Hat, base + i, 0.7 * v, 0.3);
            }
            continue;
        }
        if (const double v = level(kit.kick, i); kicks && v > 0.0) {
            hit(Part::Kick, base + i, v, 0.0);
        }
        if (const double v = level(kit.snare, i); snares && v > 0.0) {
            hit(Part::Snare, base + i, v, 0.05);
        }
        if (const double v = level(kit.clap, i); snares && v > 0.0) {
            hit(Part::Clap, base + i, v, -0.1);
        }
        if (const double v = level(kit.hat, i); hats && v > 0.0) {
            hit(Part::Hat, base + i, v, 0.3);
        }
        if (const double v = level(kit.openHat, i); hats && v > 0.0) {
            hit(Part::OpenHat, base + i, v, 0.25);
        }
    }
}

std::vector<NoteEvent> Composer::compose() {
    _events.clear();
    int firstBar = 0;
    for (const Section& section : _style.form) {
        // Must precede the writers below, because midiOfDegree() reads the key change from this
        // field.
        _transpose = section.transpose;
        if (hasLead(section.kind)) {
            addLeadPhrase(firstBar, section);
        }
        for (int b = 0; b < section.bars; ++b) {
            addBass(firstBar + b, section, b);
            addArp(firstBar + b, section, b);
            addPad(firstBar + b, section, b);
            addDrums(firstBar + b, section, b);
        }
        firstBar += section.bars;
    }
    _transpose = 0;
    // Events come grouped by section, with the lead phrase ahead of the accompaniment, and not
    // sorted by time.
    return _events;
}

}  // namespace assetgen::music
