/*
 * Renders one pitched note as stereo samples added to a loop. renderNote picks the voice from the
 * style by the note's part, and renderTone then works sample by sample: pitch with slide and
 * vibrato, waveform, low-pass, envelope, and pan into the LoopBuffer. Rotor and EnvelopeRun
 * replace repeated sin and exp calls with running state, so each note needs fresh ones, stepped in
 * sample order.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

#include "Synth.h"

namespace assetgen::music {

namespace {

using synth::kSampleRate;
using synth::kTwoPi;

// Harmony notes use the lead's voice at half amplitude, about 6 dB down, so they sit behind the
// melody.
constexpr double kHarmonyLevel = 0.5;

struct PanGains {
    float left;
    float right;
};

/// Constant-power pan: the centre is 3 dB down on each side.
PanGains panGains(double pan, double gain) {
    // Maps pan -1..1 to an angle of 0..pi/2, so -1 is fully left and 1 fully right. The squares of
    // the two gains add up to gain squared at any position, and pans outside the range are
    // clamped.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * synth::kPi / 4.0;
    return {static_cast<float>(gain * std::cos(angle)), static_cast<float>(gain * std::sin(angle))};
}

/// A sine and cosine turning at a fixed rate, one rotation per sample instead of a sin().
class Rotor {
  public:
    explicit Rotor(double hz)
        : _stepCos(std::cos(kTwoPi * hz / kSampleRate)),
          _stepSin(std::sin(kTwoPi * hz / kSampleRate)) {}
    /// sin(2 pi hz t) at the current sample; then moves on one sample.
    double next() {
        // Both old values are copied first because each new one is computed from both.
        const double s = _sin;
        const double c = _cos;
        _sin = s * _stepCos + c * _stepSin;
        _cos = c * _stepCos - s * _stepSin;
        return s;
    }

  private:
    double _stepCos;
    double _stepSin;
    double _sin = 0.0;
    double _cos = 1.0;
};

/// The shape of synth::adsr, advanced one sample at a time.
class EnvelopeRun {
  public:
    // The floor on decay avoids a division by zero. A zero attack or release needs none, since the
    // comparisons in held and at then skip the divisions.
    EnvelopeRun(double gateOff, double attack, double decay, double sustain, double release)
        : _gateOff(gateOff),
          _attack(attack),
          _release(release),
          _sustain(sustain),
          _decayPart(1.0 - sustain),
          _decayFactor(std::exp(-1.0 / (std::max(decay, 1e-4) * kSampleRate))) {}

    // Call once per sample with rising t: held advances the decay on each call after the attack,
    // so an extra call would make the envelope fall too fast.
    double at(double t) {
        if (t < _gateOff) {
            return held(t);
        }
        // Freezes the level at the first sample past the gate, so a note released early fades from
        // where it is. With a 0.02 s attack and a gate of 0.01 s, the release starts at about 0.5
        // instead of jumping to the sustain level.
        if (!_released) {
            _released = true;
            _releaseLevel = held(t);
        }
        const double r = t - _gateOff;
        if (r >= _release) {
            return 0.0;
        }
        // Squaring makes the release fall quickly and land gently: halfway through, a quarter of
        // the level is left.
        const double x = 1.0 - r / _release;
        return _releaseLevel * x * x;
    }

  private:
    double held(double t) {
        if (t < _attack) {
            return t / _attack;
        }
        // The decay part is untouched during the attack, so the decay starts at exactly 1. With a
        // sustain of 0.6 it is near 0.75 after one decay time.
        const double level = _sustain + _decayPart;
        _decayPart *= _decayFactor;
        return level;
    }

    double _gateOff;
    double _attack;
    double _release;
    double _sustain;
    double _decayPart;
    double _decayFactor;
    double _releaseLevel = 0.0;
    bool _released = false;
};

double oscillator(Wave wave, double phase, double dt, double duty) {
    switch (wave) {
        case Wave::Pulse12:
            return synth::pulse(phase, dt, 0.125);
        case Wave::Pulse25:
            return synth::pulse(phase, dt, 0.25);
        case Wave::Square:
            return synth::pulse(phase, dt, 0.5);
        case Wave::Pwm:
            return synth::pulse(phase, dt, duty);
        case Wave::Triangle:
            return synth::triangle(phase);
        case Wave::SteppedTriangle:
            return synth::steppedTriangle(phase);
        case Wave::Saw:
            return synth::saw(phase, dt);
        case Wave::Bell:
            return synth::sine(phase);
    }
    // Reached only for a value outside the enum, which then plays as silence.
    return 0.0;
}

void renderTone(const NoteEvent& e, const ToneVoice& v, double level, LoopBuffer& out) {
    const std::size_t first = synth::samplesFor(e.start);
    const PanGains pan = panGains(e.pan, v.gain * e.velocity * level);
    const bool filtered = v.lowpassHz > 0.0;
    // The coefficient of a one-pole low-pass: a cutoff at a tenth of the sample rate gives 1 -
    // exp(-0.628), about 0.47. A cutoff of zero or less turns the filter off.
    const double lowpass = filtered ? 1.0 - std::exp(-kTwoPi * v.lowpassHz / kSampleRate) : 1.0;
    const double detune = std::exp2(v.detuneCents / 1200.0);
    const bool slides = v.glide > 0.0 && e.fromMidi != e.midi;
    const bool vibrato = v.vibratoDepth > 0.0;
    // Even a "hard" note ramps up over a millisecond and down over a few, or it would start
    // or stop on a step.
    const double attack = std::max(v.attack, 0.001);
    const double release = std::max(v.release, 0.004);
    // The release is rendered after the note's length, so the sound outlasts e.length by that
    // much.
    const std::size_t count = synth::samplesFor(e.length + release);
    const double steadyHz = synth::noteHz(e.midi);
    EnvelopeRun envelope(e.length, attack, v.decay, v.sustain, release);
    Rotor vibratoLfo(v.vibratoRate);
    Rotor widthLfo(1.3);  // the drift of the Pwm wave's width
    // The bell's brightness: the modulation index dies away from 2.6 to 0.4.
    double bellIndex = 2.2;
    const double bellFade = std::exp(-1.0 / (0.12 * kSampleRate));
    double phase = 0.0;
    // The detuned copy starts a quarter cycle away so that the pair does not begin in step.
    double phase2 = 0.25;
    double modPhase = 0.0;
    double low1 = 0.0;
    double low2 = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = envelope.at(t);
        double hz = steadyHz;
        // A steady note skips this block and its repeated noteHz calls.
        if (slides || vibrato) {
            double midi = e.midi;
            if (slides && t < v.glide) {
                midi = e.fromMidi + (e.midi - e.fromMidi) * synth::smoothStep(t, 0.0, v.glide);
            }
            // The vibrato turns during its delay too, one step per sample, and then fades in over
            // 0.2 s.
            const double wobble = vibrato ? vibratoLfo.next() : 0.0;
            if (vibrato && t > v.vibratoDelay) {
                midi += v.vibratoDepth *
                        synth::smoothStep(t, v.vibratoDelay, v.vibratoDelay + 0.2) * wobble;
            }
            if (midi != e.midi) {
                hz = synth::noteHz(midi);
            }
        }
        double x = 0.0;
        // The bell takes its own path: a sine modulated at twice its pitch, with no detuned copy.
        if (v.wave == Wave::Bell) {
            synth::advance(phase, hz);
            synth::advance(modPhase, 2.0 * hz);
            x = std::sin(kTwoPi * phase + (0.4 + bellIndex) * std::sin(kTwoPi * modPhase));
            bellIndex *= bellFade;
        } else {
            // The width drifts between 0.12 and 0.48.
            const double duty = v.wave == Wave::Pwm ? 0.3 + 0.18 * widthLfo.next() : 0.5;
            const double dt = synth::advance(phase, hz);
            x = oscillator(v.wave, phase, dt, duty);
            if (v.detuneCents != 0.0) {
                const double dt2 = synth::advance(phase2, hz * detune);
                // Scaling by 0.6 keeps two voices in step at 1.2 times one voice instead of
                // double.
                x = 0.6 * (x + oscillator(v.wave, phase2, dt2, duty));
            }
        }
        // Two one-pole stages: a gentle 12 dB/octave slope.
        low1 += lowpass * (x - low1);
        low2 += lowpass * (low1 - low2);
        // The envelope follows the filter, so the filter's lag cannot ring on past the release.
        const double y = (filtered ? low2 : x) * env;
        out.add(first + i, static_cast<float>(y * pan.left), static_cast<float>(y * pan.right));
    }
}

}  // namespace

void renderNote(const NoteEvent& note, const SongStyle& style, LoopBuffer& out) {
    switch (note.part) {
        case Part::Lead:
            renderTone(note, style.lead, 1.0, out);
            break;
        case Part::Harmony:
            renderTone(note, style.lead, kHarmonyLevel, out);
            break;
        case Part::Bass:
            renderTone(note, style.bass, 1.0, out);
            break;
        case Part::Arp:
            renderTone(note, style.arp, 1.0, out);
            break;
        case Part::Pad:
            renderTone(note, style.pad, 1.0, out);
            break;
        default:
            break;
    }
}

}  // namespace assetgen::music
