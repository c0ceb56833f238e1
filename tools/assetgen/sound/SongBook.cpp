/*
 * Holds the musical data of the ten background loops and hands it out by track number. Each
 * builder fills one SongStyle with tempo, key, form, chords, rhythms, voices and drum kit, and
 * songStyle keeps the results in a table made on its first call. musicTrack passes an entry on to
 * the Composer, the DrumRack and renderNote, which turn it into sound. Rhythms share a grid of
 * sixteen steps to a bar, and chords are degrees of the track's scale counted from 0. The patterns
 * are plain strings that compile at any length, so an edit has to keep to the grid by hand.
 */
#include "SongBook.h"

#include <array>
#include <stdexcept>
#include <string>

namespace assetgen::music {

namespace {

// Modes as semitones above the key note.
constexpr std::array<int, 7> kIonian = {0, 2, 4, 5, 7, 9, 11};
// A mode has seven rising steps below 12, so a degree from 0 to 6 in a progression or in
// avoidDegrees names one entry. Dorian is the minor scale with its sixth at 9 instead of 8, which
// makes the triad on degree 3 major (5, 9, 12); selquine rocks between that chord and the key
// chord.
constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kPhrygian = {0, 1, 3, 5, 7, 8, 10};
// Lydian and mixolydian each differ from ionian in one note: the fourth at 6 instead of 5 here,
// the seventh at 10 instead of 11 in the next table.
constexpr std::array<int, 7> kLydian = {0, 2, 4, 6, 7, 9, 11};
constexpr std::array<int, 7> kMixolydian = {0, 2, 4, 5, 7, 9, 10};
constexpr std::array<int, 7> kAeolian = {0, 2, 3, 5, 7, 8, 10};
// The seventh at 11 rather than 10 leaves a gap of three semitones after the sixth. It also makes
// the triad on degree 4 major (7, 11, 14), the chord that ends both of tamblewick's progressions
// and pulls back to the key.
constexpr std::array<int, 7> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};

// Voices of a section (see Section): everything, and everything with a crash on its first beat.
constexpr const char* kFull = "bapksh";
// Has to stay kFull plus the crash letter. It equals the default of Section::voices, so a section
// written with only a kind and a length sounds the same as one that names it.
constexpr const char* kFullCrash = "bapkshc";

// Rhythms below are written in groups of eight sixteenths, two groups to a bar.

/// Rosmelt, the free default: bright and catchy, a vibrato pulse lead over four-on-the-floor.
SongStyle rosmelt() {
    // Every builder starts from the defaults of SongStyle and overrides only what its track needs.
    // A field that is not assigned, such as swing here, follows its default, so changing a default
    // changes each track that leaves it alone.
    SongStyle s;
    s.bpm = 128.0;
    // A MIDI note number, with 60 as middle C. Key and scale together give the pitches: degree 4
    // of kIonian is 7, so 62 + 7 = 69, the A at 440 Hz.
    s.tonic = 62;  // D major
    s.scale = kIonian;
    // A groove straddles the loop point: two bars close the track, two open it.
    s.form = {{'I', 2, "bkh"},  {'A', 8, kFullCrash}, {'B', 8, "baksh"},
              {'C', 4, "pash"}, {'D', 8, kFullCrash}, {'I', 2, "bksh"}};
    // Degrees 0, 4, 5, 3 of D major put the chords on D, A, B and G. The form adds up to 2 + 8 + 8
    // + 4 + 8 + 2 = 32 bars, which at 128 beats a minute and four beats a bar last 60 s. Work this
    // out again after changing the form or the tempo, as musicTrack promises loops of 30 to 90 s.
    s.progressionA = {0, 4, 5, 3};
    // Eight chords against the four of progressionA. Both counts divide an eight-bar phrase
    // evenly, and each track in the book keeps to them.
    s.progressionB = {3, 0, 4, 5, 3, 0, 4, 4};
    // The literals join into one string of 32 marks, two bars, which fits four times into an
    // eight-bar phrase. rhythmB and rhythmEnd have this length too, in every track. One mark too
    // many or too few still compiles, but moves everything after it off the bar lines.
    s.rhythmA =
        "x-.xx-x-"
        "x---x.x."
        "x-.xx-x-"
        "x-x-x---";
    s.rhythmB =
        "x---x-x-"
        "x-x-x---"
        "x.x.x-x-"
        "x-x-----";
    s.rhythmEnd =
        "x-x-x-x-"
        "x-x-x---"
        "x---x---"
        "x-------";
    // One bar of sixteen marks, half the length of the lead rhythms, in every track.
    s.bassFigure =
        "r.rro.r."
        "r.rro.a.";
    s.arpFigure = "0247";
    s.arpSteps = 1.0;
    // Three sixteenths make a dotted eighth. At 128 beats a minute a sixteenth lasts 60 / 128 / 4
    // = 0.117 s, so the echo trails the lead by about 0.35 s.
    s.echoSteps = 3.0;
    s.echoGain = 0.25;
    // The names must follow the order in which the voice type declares its members, or the code
    // does not compile. A member left out takes its default, as the filter cutoff does here.
    s.lead = {.wave = Wave::Pulse25,
              .octave = 1,
              .attack = 0.004,
              .decay = 0.12,
              .sustain = 0.6,
              .release = 0.06,
              .vibratoDepth = 0.15,
              .vibratoRate = 5.5,
              .vibratoDelay = 0.18,
              .gain = 0.38,
              .pan = 0.1};
    // The gains set the balance between the voices and the drums, not the loudness of the track:
    // musicTrack scales the finished mix to the RMS level it is asked for, so raising one voice
    // pushes the others down.
    s.bass = {.wave = Wave::SteppedTriangle,
              .octave = -2,
              .attack = 0.003,
              .decay = 0.1,
              .sustain = 0.8,
              .release = 0.03,
              .gain = 0.55};
    // Where a track pans its lead, the arpeggio goes further out on the opposite side, so the two
    // do not cover each other. Bass and pad set no pan in any track.
    s.arp = {.wave = Wave::Pulse12,
             .octave = 2,
             .attack = 0.002,
             .decay = 0.05,
             .sustain = 0.3,
             .release = 0.03,
             .lowpassHz = 4000.0,
             .gain = 0.22,
             .pan = -0.4};
    s.pad = {.wave = Wave::Square,
             .octave = 0,
             .attack = 0.15,
             .decay = 0.3,
             .sustain = 0.7,
             .release = 0.35,
             .lowpassHz = 1200.0,
             .gain = 0.05};
    s.drums.kick = "x...x...x...x...";
    // Steps count from 0, so the snare falls on 4 and 12, the second and fourth beats of the bar.
    s.drums.snare = "....x.......x...";
    s.drums.hat = "o.x.o.x.o.x.o.xo";
    // In every track the high frequency lies above the low one. The low one also has to stay clear
    // of the 18 Hz high-pass that musicTrack runs over the whole mix; the deepest in the book is
    // mistrove's 34 Hz.
    s.drums.kickHighHz = 150.0;
    s.drums.kickLowHz = 50.0;
    s.drums.kickDecay = 0.24;
    s.drums.kickClick = 0.3;
    s.drums.kickDrive = 1.6;
    // Differs from track to track. musicTrack multiplies it by 1000003 and adds the lane number, 0
    // to 3, to seed the takes of the drum hits, so two different seeds never share a lane's
    // sequence. Changing it changes the rendered drums.
    s.seed = 11;
    return s;
}

/// Zintaro: driving minor with a galloping bass and a width-drifting lead that echoes.
SongStyle zintaro() {
    SongStyle s;
    s.bpm = 150.0;
    s.tonic = 57;  // A minor
    s.scale = kAeolian;
    // No breakdown: two bars of the galloping bass alone, then B again in half-time without
    // hats under the lead.
    s.form = {{'A', 8, kFullCrash},
              {'B', 8, kFull},
              {'I', 2, "b"},
              {'B', 8, "bpks", 0, true},
              {'D', 8, kFullCrash}};
    // On A these degrees give A, F, G and E. The form has 34 bars of 1.6 s, about 54 s in all.
    s.progressionA = {0, 5, 6, 4};
    s.progressionB = {3, 4, 0, 0, 3, 5, 6, 6};
    s.rhythmA =
        "x.xxx.xx"
        "x.x.x---"
        "x.xxx.xx"
        "x.x-x-x-";
    s.rhythmB =
        "x---x.x."
        "x---x.xx"
        "x---x.x."
        "x-x-x---";
    s.rhythmEnd =
        "x.xxx.xx"
        "x-x-x---"
        "x-------"
        "--------";
    s.bassFigure =
        "r.rrr.rr"
        "o.rrr.ra";
    s.arpFigure = "0247";
    s.arpSteps = 1.0;
    s.echoSteps = 3.0;
    s.echoGain = 0.35;
    s.lead = {.wave = Wave::Pwm,
              .octave = 1,
              .attack = 0.003,
              .decay = 0.1,
              .sustain = 0.65,
              .release = 0.05,
              .vibratoDepth = 0.1,
              .vibratoRate = 6.0,
              .vibratoDelay = 0.2,
              .gain = 0.37,
              .pan = 0.15};
    s.bass = {.wave = Wave::Square,
              .octave = -2,
              .attack = 0.002,
              .decay = 0.08,
              .sustain = 0.6,
              .release = 0.02,
              .lowpassHz = 900.0,
              .gain = 0.45};
    // No pad is set after this voice. The full sections still list the letter p, so they use the
    // default pad of SongStyle.
    s.arp = {.wave = Wave::Pulse25,
             .octave = 2,
             .attack = 0.002,
             .decay = 0.04,
             .sustain = 0.2,
             .release = 0.02,
             .lowpassHz = 3000.0,
             .gain = 0.18,
             .pan = -0.45};
    // The half-time section uses only the first eight steps of the bar and doubles their spacing:
    // the kicks on 0 and 6 land on 0 and 12, and the snare on 4 lands on 8. The hits written in
    // the second half are not heard there.
    s.drums.kick = "x.....x.x.....x.";
    s.drums.snare = "....x.......x...";
    s.drums.hat = "x.x.x.x.x.x.x.x.";
    s.drums.openHat = "..............x.";
    s.drums.kickHighHz = 210.0;
    s.drums.kickLowHz = 58.0;
    s.drums.kickDecay = 0.13;
    s.drums.kickSweep = 0.018;
    s.drums.kickClick = 0.55;
    s.drums.kickDrive = 2.2;
    s.seed = 23;
    return s;
}

/// Hobvale: a bouncy shuffle in mixolydian with a plucked square lead.
SongStyle hobvale() {
    SongStyle s;
    s.bpm = 112.0;
    s.tonic = 55;  // G mixolydian
    s.scale = kMixolydian;
    // A drumless bridge on chords of its own, and a groove outro that runs back into A.
    s.form = {{'A', 8, kFullCrash},
              {'B', 8, "baksh"},
              {'E', 8, "pa"},
              {'D', 8, kFullCrash},
              {'I', 4, "baksh"}};
    // On G these degrees give G, F, C and G. The F comes from the mixolydian seventh, 55 + 10 =
    // 65, where G major would have F sharp.
    s.progressionA = {0, 6, 3, 0};
    s.progressionB = {3, 3, 0, 0, 4, 3, 0, 6};
    // Chords for the E section, two entries on each root: E, C, A and F. Only this track and
    // grivets have such a section and set this field, so adding an E section to another track
    // means giving it a progression here as well.
    s.progressionE = {5, 5, 3, 3, 1, 1, 6, 6};
    s.rhythmA =
        "x.xx.x.x"
        "x.x.x..."
        "x.xx.x.x"
        "x---x...";
    s.rhythmB =
        "x..x..x."
        "x.x.x..."
        "x..x..x."
        "x.xxx---";
    s.rhythmEnd =
        "x.xx.x.x"
        "x.x.x.x."
        "x-x-x---"
        "x-------";
    s.bassFigure =
        "r..ro..r"
        "f..rt.a.";
    s.arpFigure = "0424";
    s.arpSteps = 2.0;
    // Only this track and olvast set a swing, and this one is the stronger.
    s.swing = 0.33;
    s.lead = {.wave = Wave::Square,
              .octave = 1,
              .attack = 0.003,
              .decay = 0.09,
              .sustain = 0.25,
              .release = 0.08,
              .gain = 0.48,
              .pan = -0.1};
    s.bass = {.wave = Wave::SteppedTriangle,
              .octave = -1,
              .attack = 0.003,
              .decay = 0.12,
              .sustain = 0.6,
              .release = 0.04,
              .gain = 0.55};
    s.arp = {.wave = Wave::Triangle,
             .octave = 1,
             .attack = 0.004,
             .decay = 0.08,
             .sustain = 0.4,
             .release = 0.05,
             .gain = 0.13,
             .pan = 0.4};
    s.drums.kick = "x.....x...x.....";
    s.drums.snare = "....x.......x..o";
    s.drums.hat = "x.xxx.xxx.xxx.xx";
    s.drums.hatGain = 0.08;
    s.drums.snareToneHz = 220.0;
    s.drums.kickHighHz = 120.0;
    s.drums.kickLowHz = 45.0;
    s.drums.kickDecay = 0.3;
    s.drums.kickSweep = 0.05;
    s.drums.kickClick = 0.1;
    s.drums.kickDrive = 1.0;
    s.seed = 37;
    return s;
}

/// Selquine: dreamy dorian, FM bell lead with a dotted echo over a soft pad, half-time drums.
SongStyle selquine() {
    SongStyle s;
    s.bpm = 100.0;
    s.tonic = 64;  // E dorian
    s.scale = kDorian;
    // Drumless pads open and close the loop; a long breakdown in the middle.
    s.form = {
        {'I', 4, "pa"}, {'A', 8, "bpakh"}, {'C', 8, "pahs"}, {'D', 8, kFullCrash}, {'I', 4, "pah"}};
    // The two chords stand on E and A. The form has 32 bars of 2.4 s, about 77 s, so there is
    // little room below the 90 s limit for a slower tempo or more sections.
    s.progressionA = {0, 3, 0, 3};
    s.progressionB = {2, 3, 0, 0, 2, 3, 6, 6};
    s.rhythmA =
        "x-----x-"
        "x---x---"
        "x-----x-"
        "x-------";
    s.rhythmB =
        "x---x---"
        "x-x-x---"
        "x---x---"
        "x-x-x---";
    s.rhythmEnd =
        "x-----x-"
        "x---x---"
        "x-------"
        "--------";
    s.bassFigure =
        "r-----r-"
        "o-----t-";
    s.arpFigure = "02474742";
    s.arpSteps = 1.0;
    // At 100 beats a minute a sixteenth lasts 0.15 s, so the echo comes 0.45 s after the note.
    s.echoSteps = 3.0;
    s.echoGain = 0.4;
    s.lead = {.wave = Wave::Bell,
              .octave = 1,
              .attack = 0.002,
              .decay = 0.35,
              .sustain = 0.3,
              .release = 0.3,
              .gain = 0.34,
              .pan = 0.1};
    s.bass = {.wave = Wave::Triangle,
              .octave = -2,
              .attack = 0.006,
              .decay = 0.3,
              .sustain = 0.7,
              .release = 0.08,
              .gain = 0.42};
    s.arp = {.wave = Wave::Pulse12,
             .octave = 1,
             .attack = 0.003,
             .decay = 0.06,
             .sustain = 0.3,
             .release = 0.05,
             .lowpassHz = 2500.0,
             .gain = 0.18,
             .pan = -0.4};
    // The last section also plays the pad, and its release rings past the end of the loop.
    // LoopBuffer wraps that tail onto the start, where it lies under the slow attack of the
    // opening pad.
    s.pad = {.wave = Wave::Saw,
             .octave = 0,
             .attack = 0.4,
             .decay = 0.5,
             .sustain = 0.8,
             .release = 0.6,
             .lowpassHz = 1000.0,
             .detuneCents = 7.0,
             .gain = 0.10};
    s.drums.kick = "x.........x.....";
    // The half-time feel is written into the pattern, with one snare on step 8, and no section
    // sets the halfTime flag. With the flag set, only steps 0 to 7 would be used, and the snare
    // would drop out.
    s.drums.snare = "........x.......";
    s.drums.hat = "..x...x...x...x.";
    s.drums.hatGain = 0.07;
    s.drums.snareDecay = 0.2;
    s.drums.kickHighHz = 95.0;
    s.drums.kickLowHz = 40.0;
    s.drums.kickDecay = 0.45;
    s.drums.kickSweep = 0.08;
    s.drums.kickClick = 0.05;
    s.drums.kickDrive = 1.0;
    s.seed = 41;
    return s;
}

/// Tamblewick (the remix): fast breakbeat in harmonic minor, detuned saw lead and a reese bass.
SongStyle tamblewick() {
    SongStyle s;
    s.bpm = 174.0;
    s.tonic = 59;  // B harmonic minor
    s.scale = kHarmonicMinor;
    // Kick and hats alone open the loop, drums and bass close it; the last phrase goes up a
    // semitone.
    s.form = {{'I', 8, "kh"}, {'A', 8, kFullCrash},    {'B', 8, kFull},
              {'C', 2, "ps"}, {'D', 8, kFullCrash, 1}, {'I', 4, "bksh"}};
    // On B these degrees give B, G, E and F sharp. The reprise is one semitone up, so its key note
    // is 60, and the closing section returns to 59 before the loop starts again. The form has 38
    // bars of 1.38 s, about 52 s.
    s.progressionA = {0, 5, 3, 4};
    s.progressionB = {0, 0, 5, 5, 3, 3, 4, 4};
    s.rhythmA =
        "x-x.x-x."
        "x---x-x-"
        "x-x.x-x."
        "x-x-x---";
    s.rhythmB =
        "x-------"
        "x-x-x---"
        "x-------"
        "x-x-x-x-";
    s.rhythmEnd =
        "x-x.x-x."
        "x---x---"
        "x-------"
        "--------";
    s.bassFigure =
        "r-------"
        "r-----a-";
    s.arpFigure = "0424";
    s.arpSteps = 1.0;
    s.lead = {.wave = Wave::Saw,
              .octave = 1,
              .attack = 0.004,
              .decay = 0.15,
              .sustain = 0.7,
              .release = 0.06,
              .vibratoDepth = 0.12,
              .vibratoRate = 6.5,
              .vibratoDelay = 0.15,
              .lowpassHz = 2500.0,
              .glide = 0.04,
              .detuneCents = 10.0,
              .gain = 0.67};
    s.bass = {.wave = Wave::Saw,
              .octave = -2,
              .attack = 0.004,
              .decay = 0.2,
              .sustain = 0.8,
              .release = 0.05,
              .lowpassHz = 350.0,
              .detuneCents = 14.0,
              .gain = 0.6};
    s.arp = {.wave = Wave::Pulse12,
             .octave = 2,
             .attack = 0.002,
             .decay = 0.04,
             .sustain = 0.2,
             .release = 0.02,
             .lowpassHz = 3500.0,
             .gain = 0.19,
             .pan = 0.45};
    // The kicks on 0, 2 and 10 leave the third beat, step 8, empty, and the snare marks on 7 and 9
    // fall on either side of it. This makes the groove a broken one, unlike the steady kicks of
    // rosmelt.
    s.drums.kick = "x.x.......x.....";
    s.drums.snare = "....x..o.o..x...";
    s.drums.hat = "xoxoxoxoxoxoxoxo";
    s.drums.hatGain = 0.06;
    s.drums.snareToneHz = 230.0;
    s.drums.kickHighHz = 240.0;
    s.drums.kickLowHz = 52.0;
    s.drums.kickDecay = 0.18;
    s.drums.kickSweep = 0.012;
    s.drums.kickClick = 0.7;
    s.drums.kickDrive = 2.8;
    s.seed = 53;
    return s;
}

/// Ventro: heroic lydian march, a chorused brassy pulse lead with a harmony in the reprise.
SongStyle ventro() {
    SongStyle s;
    s.bpm = 140.0;
    s.tonic = 58;  // B-flat lydian
    s.scale = kLydian;
    // A marching break of snare and hats, then the tune again a whole tone up; two bars of
    // drums and bass in the home key lead back to the top.
    s.form = {{'A', 8, kFullCrash},    {'B', 8, kFull},    {'I', 4, "shc"},
              {'D', 8, kFullCrash, 2}, {'B', 8, kFull, 2}, {'I', 2, "bksh"}};
    // The chords move between B flat and C. The lydian fourth, 58 + 6 = 64, is an E natural and
    // makes the chord on C major. Both sections after the break carry the transpose of 2, so the
    // key note stays at 60 until the last two bars drop back to 58.
    s.progressionA = {0, 1, 0, 1};
    s.progressionB = {5, 2, 4, 4, 5, 2, 1, 1};
    s.rhythmA =
        "x--xx-x-"
        "x---x-x-"
        "x--xx-x-"
        "x-------";
    s.rhythmB =
        "x---x---"
        "x--xx---"
        "x---x---"
        "x--xx-x-";
    s.rhythmEnd =
        "x--xx-x-"
        "x---x---"
        "x-------"
        "x-------";
    s.bassFigure =
        "r.o.r.o."
        "r.o.f.a.";
    s.arpFigure = "0242";
    s.arpSteps = 2.0;
    s.lead = {.wave = Wave::Pulse25,
              .octave = 1,
              .attack = 0.02,
              .decay = 0.2,
              .sustain = 0.75,
              .release = 0.07,
              .vibratoDepth = 0.2,
              .vibratoRate = 5.0,
              .vibratoDelay = 0.25,
              .lowpassHz = 5000.0,
              .detuneCents = 12.0,
              .gain = 0.42};
    s.bass = {.wave = Wave::Square,
              .octave = -2,
              .attack = 0.003,
              .decay = 0.1,
              .sustain = 0.6,
              .release = 0.03,
              .lowpassHz = 700.0,
              .gain = 0.4};
    s.arp = {.wave = Wave::Pulse25,
             .octave = 2,
             .attack = 0.003,
             .decay = 0.06,
             .sustain = 0.3,
             .release = 0.04,
             .lowpassHz = 3500.0,
             .gain = 0.14,
             .pan = 0.4};
    s.pad = {.wave = Wave::Square,
             .octave = 0,
             .attack = 0.2,
             .decay = 0.4,
             .sustain = 0.7,
             .release = 0.3,
             .lowpassHz = 1400.0,
             .gain = 0.05};
    // The marching break lists only s, h and c, so this pattern is silent there and the snare line
    // has to carry the march alone.
    s.drums.kick = "x...x...x...x...";
    s.drums.snare = "....x..o....x.xo";
    s.drums.hat = "x.x.x.x.x.x.x.x.";
    s.drums.snareDecay = 0.12;
    s.drums.kickHighHz = 170.0;
    s.drums.kickLowHz = 64.0;
    s.drums.kickDecay = 0.2;
    s.drums.kickSweep = 0.025;
    s.drums.kickClick = 0.35;
    s.drums.kickDrive = 1.8;
    s.seed = 67;
    return s;
}

/// Crandle: quirky phrygian, a nasal thin pulse that slides, clap-led groove on a chip kit.
SongStyle crandle() {
    SongStyle s;
    s.bpm = 124.0;
    s.tonic = 54;  // F-sharp phrygian
    s.scale = kPhrygian;
    // A one-bar stop of claps and hats after the first phrase, and a breakdown that keeps its
    // arpeggio and kick.
    s.form = {{'A', 8, kFullCrash},
              {'I', 1, "sh"},
              {'B', 8, kFull},
              {'C', 6, "ahks"},
              {'D', 8, kFullCrash}};
    // On F sharp these degrees give F sharp, G, F sharp and E; the G, one semitone above the key
    // note, is the phrygian colour. The one-bar stop makes the form 31 bars, 60 s at this tempo,
    // and starts the later phrases off the eight-bar grid.
    s.progressionA = {0, 1, 0, 6};
    s.progressionB = {5, 6, 0, 0, 3, 1, 0, 0};
    s.rhythmA =
        "x.x..x.x"
        "..x.x..."
        "x.x..x.x"
        "..x.xx..";
    s.rhythmB =
        "x..x..x."
        "..x.x.x."
        "x..x..x."
        "x.x.x---";
    s.rhythmEnd =
        "x.x..x.x"
        "..x.x..."
        "x-x-x---"
        "x-------";
    s.bassFigure =
        "r..r..o."
        ".r..r.a.";
    s.arpFigure = "047";
    s.arpSteps = 1.0;
    s.lead = {.wave = Wave::Pulse12,
              .octave = 1,
              .attack = 0.003,
              .decay = 0.08,
              .sustain = 0.5,
              .release = 0.05,
              .glide = 0.03,
              .gain = 0.5,
              .pan = -0.1};
    s.bass = {.wave = Wave::Pulse25,
              .octave = -1,
              .attack = 0.002,
              .decay = 0.08,
              .sustain = 0.5,
              .release = 0.03,
              .lowpassHz = 800.0,
              .gain = 0.5};
    s.arp = {.wave = Wave::Square,
             .octave = 1,
             .attack = 0.002,
             .decay = 0.05,
             .sustain = 0.25,
             .release = 0.03,
             .lowpassHz = 2500.0,
             .gain = 0.09,
             .pan = 0.45};
    s.drums.kick = "x..x..x...x.....";
    s.drums.snare = "";
    // The letter s of a section switches on the clap as well as the snare, so this pattern also
    // plays in the one-bar stop.
    s.drums.clap = "....x.......x...";
    s.drums.hat = "..x...x...x...xx";
    s.drums.chipNoise = true;
    s.drums.clapGain = 0.3;
    s.drums.kickHighHz = 300.0;
    s.drums.kickLowHz = 72.0;
    s.drums.kickDecay = 0.1;
    s.drums.kickSweep = 0.01;
    s.drums.kickClick = 0.0;
    s.drums.kickDrive = 3.0;
    s.seed = 79;
    return s;
}

/// Mistrove: slow and misty, a pentatonic triangle lead drifting over shimmering arpeggios.
SongStyle mistrove() {
    SongStyle s;
    s.bpm = 96.0;
    s.tonic = 60;  // C minor, melody on the pentatonic
    s.scale = kAeolian;
    // Leaving out degrees 1 and 5 takes 2 and 8 from the aeolian steps. What remains, 0, 3, 5, 7
    // and 10, is the minor pentatonic: C, E flat, F, G and B flat.
    s.avoidDegrees = {1, 5};
    // It builds slowly: pads alone, the tune over hats, then the kit in half-time and at last
    // in full.
    s.form = {{'I', 4, "pa"},
              {'A', 8, "bpah"},
              {'B', 8, kFull, 0, true},
              {'D', 8, kFullCrash},
              {'I', 2, "pah"}};
    // The chords may still stand on a degree the melody avoids: the second one here is on degree
    // 5, A flat. The form has 30 bars of 2.5 s, 75 s in all.
    s.progressionA = {0, 5, 2, 6};
    s.progressionB = {3, 3, 0, 0, 5, 5, 6, 6};
    s.rhythmA =
        "x---x-x-"
        "x-------"
        "x---x-x-"
        "x---x---";
    s.rhythmB =
        "x-x-x-x-"
        "x---x---"
        "x-x-x-x-"
        "x-------";
    s.rhythmEnd =
        "x---x-x-"
        "x---x---"
        "x-------"
        "--------";
    s.bassFigure =
        "r-----r-"
        "o---r---";
    s.arpFigure = "0247";
    s.arpSteps = 0.5;
    // Four sixteenths are one beat, 0.625 s at this tempo, so the echoes fall on the beat grid
    // instead of between the beats as in the tracks with three.
    s.echoSteps = 4.0;
    s.echoGain = 0.3;
    s.lead = {.wave = Wave::Triangle,
              .octave = 1,
              .attack = 0.02,
              .decay = 0.2,
              .sustain = 0.8,
              .release = 0.15,
              .vibratoDepth = 0.25,
              .vibratoRate = 4.5,
              .vibratoDelay = 0.25,
              .gain = 0.42};
    s.bass = {.wave = Wave::Triangle,
              .octave = -2,
              .attack = 0.008,
              .decay = 0.3,
              .sustain = 0.7,
              .release = 0.1,
              .gain = 0.48};
    s.arp = {.wave = Wave::Pulse12,
             .octave = 2,
             .attack = 0.002,
             .decay = 0.03,
             .sustain = 0.2,
             .release = 0.02,
             .lowpassHz = 3000.0,
             .gain = 0.2,
             .pan = -0.35};
    // The longest release of the pads set in this book. The loop ends on a section with a pad, so
    // its tail wraps onto the pads that open the track.
    s.pad = {.wave = Wave::Saw,
             .octave = 0,
             .attack = 0.5,
             .decay = 0.6,
             .sustain = 0.8,
             .release = 0.7,
             .lowpassHz = 700.0,
             .detuneCents = 9.0,
             .gain = 0.10};
    // In the half-time B only the kick on step 0 remains, since those on 8 and 10 lie in the
    // second half of the bar. The snare moves from 4 to 8, and the hats fall on 0, 4, 8 and 12.
    // The reprise then brings back the full pattern.
    s.drums.kick = "x.......x.x.....";
    s.drums.snare = "....x.......x...";
    s.drums.hat = "x.x.x.x.x.x.x.x.";
    s.drums.kickGain = 0.45;
    s.drums.snareGain = 0.22;
    s.drums.hatGain = 0.06;
    s.drums.kickHighHz = 90.0;
    s.drums.kickLowHz = 34.0;
    s.drums.kickDecay = 0.3;
    s.drums.kickSweep = 0.04;
    s.drums.kickClick = 0.45;
    s.drums.kickDrive = 1.0;
    s.seed = 83;
    return s;
}

/// Olvast: funky major pentatonic with swing, a gliding filtered saw and an octave bass.
SongStyle olvast() {
    SongStyle s;
    s.bpm = 118.0;
    s.tonic = 53;  // F major, melody on the pentatonic
    s.scale = kIonian;
    // Four bars of bass and kick alone before the reprise, which goes up a fourth; a
    // bass-and-hats breakdown ends the loop on its riser.
    s.form = {{'A', 8, kFullCrash},
              {'B', 8, "bksh"},
              {'I', 4, "bk"},
              {'D', 8, kFullCrash, 5},
              {'C', 4, "bhps"}};
    // On F these degrees give F, B flat, G and C. The reprise adds 5 semitones, which takes the
    // key note from 53 to 58, and the closing breakdown is back on 53, so its riser leads into the
    // opening phrase in the home key.
    s.progressionA = {0, 3, 1, 4};
    s.progressionB = {5, 3, 0, 4, 5, 3, 1, 4};
    s.rhythmA =
        "x-.x-.x."
        "x.x---.."
        "x-.x-.x."
        "x.xx.x--";
    s.rhythmB =
        "..x.x.x."
        "x---...."
        "..x.x.x."
        "x-x-x---";
    s.rhythmEnd =
        "x-.x-.x."
        "x.x-x---"
        "x-------"
        "........";
    s.bassFigure =
        "r.or.ro."
        "r.orf.a.";
    s.arpFigure = "024";
    s.arpSteps = 2.0;
    s.swing = 0.2;
    s.lead = {.wave = Wave::Saw,
              .octave = 1,
              .attack = 0.005,
              .decay = 0.15,
              .sustain = 0.7,
              .release = 0.06,
              .lowpassHz = 2000.0,
              .glide = 0.05,
              .gain = 0.68,
              .pan = 0.1};
    s.bass = {.wave = Wave::Pulse25,
              .octave = -1,
              .attack = 0.002,
              .decay = 0.09,
              .sustain = 0.5,
              .release = 0.03,
              .lowpassHz = 600.0,
              .gain = 0.46};
    s.arp = {.wave = Wave::Bell,
             .octave = 1,
             .attack = 0.002,
             .decay = 0.15,
             .sustain = 0.2,
             .release = 0.1,
             .gain = 0.09,
             .pan = -0.4};
    s.pad = {.wave = Wave::Square,
             .octave = 0,
             .attack = 0.1,
             .decay = 0.3,
             .sustain = 0.6,
             .release = 0.25,
             .lowpassHz = 1600.0,
             .gain = 0.04};
    s.drums.kick = "x..x....x..x....";
    s.drums.snare = "....o.......o...";
    // Falls on the same steps as the snare marks, 4 and 12, so the two sound together as one
    // layered backbeat.
    s.drums.clap = "....x.......x...";
    s.drums.hat = "xoxoxo.oxoxoxo.o";
    // Fills the two gaps, steps 6 and 14, that the closed-hat pattern leaves. Move a hit in one
    // pattern and the other has to follow, or the two hats overlap.
    s.drums.openHat = "......x.......x.";
    s.drums.hatGain = 0.07;
    s.drums.kickHighHz = 130.0;
    s.drums.kickLowHz = 55.0;
    s.drums.kickDecay = 0.16;
    s.drums.kickClick = 0.15;
    s.drums.kickDrive = 1.3;
    s.seed = 97;
    return s;
}

/// Grivets: fast chip-punk, a square lead with quick vibrato over a console arpeggio chord.
SongStyle grivets() {
    SongStyle s;
    s.bpm = 160.0;
    s.tonic = 61;  // C-sharp minor
    s.scale = kAeolian;
    // Punk stops: a bar of nothing but a crash before and after a half-time bridge on chords
    // of its own.
    s.form = {{'A', 8, kFullCrash},     {'B', 8, kFull}, {'I', 1, "c"},
              {'E', 8, kFull, 0, true}, {'I', 1, "c"},   {'D', 8, kFullCrash}};
    // On C sharp these degrees give C sharp, B, A and B. The form has 34 bars of 1.5 s, 51 s in
    // all, the shortest loop in the book.
    s.progressionA = {0, 6, 5, 6};
    s.progressionB = {3, 4, 0, 0, 3, 4, 6, 6};
    // The bridge moves every second entry, over A, E, F sharp and G sharp, and ends on degree 4,
    // which leads back to the key chord of the reprise after the stop.
    s.progressionE = {5, 5, 2, 2, 3, 3, 4, 4};
    s.rhythmA =
        "x.x.x.x."
        "x.xxx.x."
        "x.x.x.x."
        "xx.xx---";
    s.rhythmB =
        "x---x---"
        "x.x.x.x."
        "x---x---"
        "x.x.x---";
    s.rhythmEnd =
        "x.x.x.x."
        "x.xxx.x."
        "x-------"
        "x-------";
    s.bassFigure =
        "r.r.r.r."
        "o.r.r.a.";
    s.arpFigure = "047";
    // At 160 beats a minute half a sixteenth is about 0.047 s, so the three notes of the figure
    // pass in 0.14 s and blend into a chord. The short decay and release of the arp voice keep
    // them apart at that speed.
    s.arpSteps = 0.5;
    s.lead = {.wave = Wave::Square,
              .octave = 1,
              .attack = 0.002,
              .decay = 0.1,
              .sustain = 0.6,
              .release = 0.04,
              .vibratoDepth = 0.3,
              .vibratoRate = 7.0,
              .vibratoDelay = 0.1,
              .gain = 0.31,
              .pan = -0.1};
    s.bass = {.wave = Wave::Pulse25,
              .octave = -2,
              .attack = 0.002,
              .decay = 0.08,
              .sustain = 0.6,
              .release = 0.02,
              .lowpassHz = 1200.0,
              .gain = 0.45};
    s.arp = {.wave = Wave::Pulse12,
             .octave = 2,
             .attack = 0.001,
             .decay = 0.02,
             .sustain = 0.4,
             .release = 0.01,
             .lowpassHz = 4000.0,
             .gain = 0.19,
             .pan = 0.35};
    // In the half-time bridge the kicks on 0 and 4 land on 0 and 8, the snare on 4 lands on 8, and
    // the unbroken sixteenth hats thin out to every second step. The extra kick on 14 is not heard
    // there.
    s.drums.kick = "x...x...x...x.x.";
    s.drums.snare = "....x.......x...";
    s.drums.hat = "xxxxxxxxxxxxxxxx";
    s.drums.chipNoise = true;
    s.drums.hatDecay = 0.02;
    s.drums.hatGain = 0.04;
    s.drums.kickGain = 0.4;
    s.drums.snareGain = 0.24;
    s.drums.kickHighHz = 260.0;
    s.drums.kickLowHz = 80.0;
    s.drums.kickDecay = 0.08;
    s.drums.kickSweep = 0.015;
    s.drums.kickClick = 0.4;
    s.drums.kickDrive = 2.5;
    s.seed = 101;
    return s;
}

}  // namespace

// The reference stays valid until the program ends, so musicTrack can hold it while its worker
// threads read from it. The first call builds all ten styles, once only even if several threads
// arrive together, and this happens before the index is checked.
const SongStyle& songStyle(int index) {
    // The position in this list is the track number, so reordering it gives the numbers to other
    // tunes. The size has to match kMusicTrackCount in Music.h. With fewer builders than the size,
    // the remaining entries would be default styles and the code would still compile.
    static const std::array<SongStyle, 10> book = {
        rosmelt(), zintaro(), hobvale(),  selquine(), tamblewick(),
        ventro(),  crandle(), mistrove(), olvast(),   grivets(),
    };
    // Tested while the index is still signed: -1 cast to std::size_t would become a huge position.
    if (index < 0 || index >= static_cast<int>(book.size())) {
        throw std::out_of_range("no music track " + std::to_string(index));
    }
    return book[static_cast<std::size_t>(index)];
}

}  // namespace assetgen::music
