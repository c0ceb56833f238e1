#include "Instruments.h"

#include <algorithm>
#include <cmath>

#include "Random.h"
#include "StateVariableFilter.h"
#include "Synth.h"

namespace assetgen::music {

namespace {

using synth::kSampleRate;
using synth::kTwoPi;

constexpr double kHarmonyLevel = 0.5;

struct PanGains {
    float left;
    float right;
};

/// Constant-power pan: the centre is 3 dB down on each side.
PanGains panGains(double pan, double gain) {
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * synth::kPi / 4.0;
    return {static_cast<float>(gain * std::cos(angle)), static_cast<float>(gain * std::sin(angle))};
}

double oscillator(Wave wave, double phase, double dt, double t) {
    switch (wave) {
        case Wave::Pulse12: return synth::pulse(phase, dt, 0.125);
        case Wave::Pulse25: return synth::pulse(phase, dt, 0.25);
        case Wave::Square: return synth::pulse(phase, dt, 0.5);
        case Wave::Pwm: return synth::pulse(phase, dt, 0.3 + 0.18 * std::sin(kTwoPi * 1.3 * t));
        case Wave::Triangle: return synth::triangle(phase);
        case Wave::SteppedTriangle: return synth::steppedTriangle(phase);
        case Wave::Saw: return synth::saw(phase, dt);
        case Wave::Bell: return synth::sine(phase);
    }
    return 0.0;
}

void renderTone(const NoteEvent& e, const ToneVoice& v, double level, LoopBuffer& out) {
    const std::size_t first = synth::samplesFor(e.start);
    const std::size_t count = synth::samplesFor(e.length + v.release);
    const PanGains pan = panGains(e.pan, v.gain * e.velocity * level);
    const double lowpass = v.lowpassHz > 0.0 ? 1.0 - std::exp(-kTwoPi * v.lowpassHz / kSampleRate) : 1.0;
    const double detune = std::exp2(v.detuneCents / 1200.0);
    const bool slides = v.glide > 0.0 && e.fromMidi != e.midi;
    double phase = 0.0;
    double phase2 = 0.25;
    double modPhase = 0.0;
    double low1 = 0.0;
    double low2 = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = synth::adsr(t, e.length, v.attack, v.decay, v.sustain, v.release);
        double midi = e.midi;
        if (slides && t < v.glide) {
            midi = e.fromMidi + (e.midi - e.fromMidi) * synth::smoothStep(t, 0.0, v.glide);
        }
        if (v.vibratoDepth > 0.0 && t > v.vibratoDelay) {
            midi += v.vibratoDepth * synth::smoothStep(t, v.vibratoDelay, v.vibratoDelay + 0.2) *
                    std::sin(kTwoPi * v.vibratoRate * t);
        }
        const double hz = synth::noteHz(midi);
        double x = 0.0;
        if (v.wave == Wave::Bell) {
            synth::advance(phase, hz);
            synth::advance(modPhase, 2.0 * hz);
            const double index = 0.4 + 2.2 * std::exp(-t / 0.12);
            x = std::sin(kTwoPi * phase + index * std::sin(kTwoPi * modPhase));
        } else {
            const double dt = synth::advance(phase, hz);
            x = oscillator(v.wave, phase, dt, t);
            if (v.detuneCents != 0.0) {
                const double dt2 = synth::advance(phase2, hz * detune);
                x = 0.6 * (x + oscillator(v.wave, phase2, dt2, t));
            }
        }
        // Two one-pole stages: a gentle 12 dB/octave slope.
        low1 += lowpass * (x - low1);
        low2 += lowpass * (low1 - low2);
        const double y = (v.lowpassHz > 0.0 ? low2 : x) * env;
        out.add(first + i, static_cast<float>(y * pan.left), static_cast<float>(y * pan.right));
    }
}

/// Noise for the kit: white, or two-level noise held for `hold` samples in a chip kit.
class KitNoise {
public:
    KitNoise(std::uint64_t seed, int hold) : rng_(seed), hold_(hold) {}
    double next() {
        if (count_-- <= 0) {
            count_ = hold_ - 1;
            value_ = hold_ > 0 ? (rng_.chance(0.5) ? 1.0 : -1.0) : rng_.bipolar();
        }
        return hold_ > 0 ? value_ : rng_.bipolar();
    }

private:
    synth::Random rng_;
    int hold_;
    int count_ = 0;
    double value_ = 0.0;
};

template <class Sample>
void renderHit(const NoteEvent& e, double seconds, double gain, LoopBuffer& out, Sample sample) {
    const std::size_t first = synth::samplesFor(e.start);
    const std::size_t count = synth::samplesFor(seconds);
    const PanGains pan = panGains(e.pan, gain * e.velocity);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // A 1 ms fade-in keeps noise onsets from clicking.
        const double y = sample(t) * std::min(1.0, t * 1000.0);
        out.add(first + i, static_cast<float>(y * pan.left), static_cast<float>(y * pan.right));
    }
}

void renderDrum(const NoteEvent& e, const DrumKit& kit, std::uint64_t seed, LoopBuffer& out) {
    const int chipHold = kit.chipNoise ? 2 : 0;
    switch (e.part) {
        case Part::Kick: {
            double phase = 0.0;
            KitNoise click(seed, 0);
            renderHit(e, kit.kickDecay * 5.0, kit.kickGain, out, [&](double t) {
                const double hz = kit.kickLowHz + (kit.kickHighHz - kit.kickLowHz) * std::exp(-t / 0.03);
                synth::advance(phase, hz);
                const double body = std::sin(kTwoPi * phase) * synth::strike(t, 0.002, kit.kickDecay);
                const double tick = 0.25 * click.next() * std::exp(-t / 0.004);
                return std::tanh(1.4 * (body + tick));
            });
            break;
        }
        case Part::Snare: {
            double phase = 0.0;
            KitNoise noise(seed, chipHold);
            synth::StateVariableFilter f;
            f.set(kit.chipNoise ? 3500.0 : 5000.0, 0.6, kSampleRate);
            renderHit(e, kit.snareDecay * 5.0, kit.snareGain, out, [&](double t) {
                synth::advance(phase, kit.snareToneHz * (1.0 + 0.3 * std::exp(-t / 0.01)));
                const double tone = synth::triangle(phase) * synth::strike(t, 0.001, 0.045);
                const auto n = f.process(noise.next());
                const double rattle = (n.band + 0.5 * n.high) * synth::strike(t, 0.001, kit.snareDecay);
                return 0.55 * tone + 1.1 * rattle;
            });
            break;
        }
        case Part::Clap: {
            KitNoise noise(seed, 0);
            synth::StateVariableFilter f;
            f.set(1300.0, 1.4, kSampleRate);
            renderHit(e, 0.4, kit.clapGain, out, [&](double t) {
                const double bursts = std::exp(-std::fmod(t, 0.011) / 0.004) * (t < 0.033 ? 1.0 : 0.0);
                const double tail = 0.6 * synth::strike(t - 0.022, 0.001, 0.09);
                return 2.2 * (bursts + tail) * f.process(noise.next()).band;
            });
            break;
        }
        case Part::Hat:
        case Part::OpenHat:
        case Part::Crash: {
            KitNoise noise(seed, kit.chipNoise ? 1 : 0);
            synth::StateVariableFilter f;
            const bool crash = e.part == Part::Crash;
            f.set(crash ? 6000.0 : 7500.0, 0.7, kSampleRate);
            const double decay = crash ? 0.6 : e.part == Part::OpenHat ? kit.openHatDecay : kit.hatDecay;
            const double gain = crash ? kit.crashGain : kit.hatGain;
            renderHit(e, decay * 6.0, gain, out, [&](double t) {
                return f.process(noise.next()).high * synth::strike(t, 0.001, decay);
            });
            break;
        }
        default:
            break;
    }
}

}  // namespace

void renderEvent(const NoteEvent& event, const SongStyle& style, std::uint64_t noiseSeed,
                 LoopBuffer& out) {
    switch (event.part) {
        case Part::Lead: renderTone(event, style.lead, 1.0, out); break;
        case Part::Harmony: renderTone(event, style.lead, kHarmonyLevel, out); break;
        case Part::Bass: renderTone(event, style.bass, 1.0, out); break;
        case Part::Arp: renderTone(event, style.arp, 1.0, out); break;
        case Part::Pad: renderTone(event, style.pad, 1.0, out); break;
        default: renderDrum(event, style.drums, noiseSeed, out); break;
    }
}

}  // namespace assetgen::music
