/*
 * Synthesises every effect as a mono float buffer and returns it as Pcm. An effect function
 * allocates silence of its full length, adds pitched voices and shaped noise to it with addVoice
 * and addNoise, in some cases saturates the sum with softClip, and passes it to finish for the
 * closing filter, fades and level. windSwoosh skips finish, because fades would put a dip in its
 * loop. Random generators get literal seeds, so a rerun draws the same noise, and changing a seed
 * changes how that effect sounds.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Random.h"
#include "StateVariableFilter.h"
#include "Synth.h"

namespace assetgen::effects {

namespace {

using synth::kSampleRate;
using synth::kTwoPi;
using Signal = std::vector<float>;

/// The common effect level. It leaves room above it for the effects the game plays louder
/// than 1, which are recorded louder (see Loudness.h) and must still not clip.
constexpr double kPeakDb = -8.0;

// Takes the buffer by value and moves it on, so callers that pass std::move(samples) cause no
// copy.
Pcm toPcm(Signal samples) {
    Pcm pcm;
    pcm.sampleRate = kSampleRate;
    pcm.channels = 1;
    pcm.samples = std::move(samples);
    return pcm;
}

/// Takes out any offset, fades both ends and brings the peak to the common effect level.
Pcm finish(Signal samples, double fadeIn = 0.002, double fadeOut = 0.012) {
    // The order matters. The filter can push the end samples away from zero, so the fades come
    // after it, and both steps can change the peak, so the level is set last.
    synth::highPass(samples, 1, 20.0);
    synth::fadeEdges(samples, 1, fadeIn, fadeOut);
    synth::normalise(samples, kPeakDb);
    return toPcm(std::move(samples));
}

/// Gain that takes a voice of `duration` seconds to zero over its last few milliseconds, so
/// whatever its envelope still holds at the end does not stop on a step.
double endTaper(double t, double duration) {
    // The factor 250 makes the ramp 4 ms long: 2 ms before the end gives 0.002 * 250 = 0.5. The
    // clamp holds the gain at 1 earlier in the voice and at 0 past its end.
    return std::clamp((duration - t) * 250.0, 0.0, 1.0);
}

/// Adds a pitched voice starting at `start` seconds. `freq(t)` gives Hz, `wave(phase, dt)`
/// the waveform and `env(t)` the amplitude, all with t in seconds from the voice's start.
template <class Freq, class Wave, class Env>
void addVoice(Signal& out, double start, double duration, Freq freq, Wave wave, Env env,
              double gain) {
    // A voice that runs past the buffer is cut there without an error. endTaper counts from the
    // voice's own duration, so it does not soften such a cut; keep start plus duration within the
    // buffer.
    const std::size_t first = synth::samplesFor(start);
    const std::size_t count = synth::samplesFor(duration);
    // The phase is carried from sample to sample instead of being computed as frequency times t,
    // so a changing freq bends the pitch without a jump in the waveform. wave is called exactly
    // once per sample, in time order, and callers with filters or counters inside wave depend on
    // that.
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double dt = synth::advance(phase, freq(t));
        out[first + i] +=
            static_cast<float>(gain * env(t) * endTaper(t, duration) * wave(phase, dt));
    }
}

/// Adds noise shaped by `shape(t, white)`, which filters and envelopes one white sample.
template <class Shape>
void addNoise(Signal& out, double start, double duration, std::uint64_t seed, Shape shape) {
    // Each call has its own generator, so adding or removing one noise layer leaves the others
    // unchanged. shape runs once per sample in time order, which lets it hold a filter or counter
    // between calls.
    synth::Random rng(seed);
    const std::size_t first = synth::samplesFor(start);
    const std::size_t count = synth::samplesFor(duration);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out[first + i] += static_cast<float>(shape(t, rng.bipolar()) * endTaper(t, duration));
    }
}

void softClip(Signal& s, double drive) {
    // Dividing by tanh(drive) keeps an input of 1 at 1 while quieter samples are lifted: with
    // drive 1.6, 0.5 becomes tanh(0.8) / tanh(1.6), about 0.72. The drive must not be zero. The
    // amount of distortion depends on the summed level, so this runs before finish, and changing a
    // voice's gain also changes the grit.
    const double norm = 1.0 / std::tanh(drive);
    for (float& v : s) {
        v = static_cast<float>(std::tanh(drive * v) * norm);
    }
}

auto constantHz(double hz) {
    return [hz](double) { return hz; };
}

auto pulseWave(double duty) {
    return [duty](double p, double dt) { return synth::additivePulse(p, dt, duty); };
}

/// Exponential glide from `from` to `to` Hz over `time` seconds, then steady.
auto glideHz(double from, double to, double time) {
    // The glide is geometric, so equal times cover equal musical intervals: from 1320 to 1760 Hz
    // over 0.02 s it passes about 1524 Hz at 0.01 s. Both frequencies must be positive and time
    // must not be zero. The values are captured by copy because the lambda outlives this call.
    return [=](double t) { return from * std::pow(to / from, std::min(t / time, 1.0)); };
}

}  // namespace

Pcm confirmButton() {
    Signal s(synth::samplesFor(0.13));
    const auto firstEnv = [](double t) { return synth::adsr(t, 0.036, 0.002, 0.03, 0.6, 0.006); };
    const auto secondEnv = [](double t) { return synth::strike(t, 0.002, 0.035); };
    const auto tri = [](double p, double dt) { return synth::additiveTriangle(p, dt); };
    // Each of the two notes is a pulse with a triangle one octave (12 notes) below. The first
    // envelope closes at 0.036 + 0.006 = 0.042 s, just after the second pair enters at 0.04 s, so
    // the notes join without a gap.
    addVoice(s, 0.0, 0.045, constantHz(synth::noteHz(84)), pulseWave(0.25), firstEnv, 0.7);
    addVoice(s, 0.0, 0.045, constantHz(synth::noteHz(72)), tri, firstEnv, 0.5);
    addVoice(s, 0.04, 0.09, constantHz(synth::noteHz(91)), pulseWave(0.25), secondEnv, 0.8);
    addVoice(s, 0.04, 0.09, constantHz(synth::noteHz(79)), tri, secondEnv, 0.5);
    return finish(std::move(s));
}

Pcm rocketLaunch() {
    constexpr double kLength = 3.5;
    Signal s(synth::samplesFor(kLength));
    // Shared by the whoosh, rumble and engine tones so that they swell in over 60 ms together and
    // die away together from 2.5 s to the end.
    const auto overall = [](double t) {
        return synth::smoothStep(t, 0.0, 0.06) * (1.0 - synth::smoothStep(t, 2.5, kLength));
    };

    // Ignition crack.
    {
        synth::StateVariableFilter f;
        addNoise(s, 0.0, 0.4, 11, [&](double t, double w) {
            // The filter is retuned on every sample because its frequency keeps falling: 2200 Hz
            // at the start, 660 Hz after 0.3 s.
            f.set(2200.0 * std::pow(0.3, t / 0.3), 0.9, kSampleRate);
            return 0.9 * synth::strike(t, 0.002, 0.08) * f.process(w).band;
        });
    }
    // Exhaust whoosh, brightening as the rocket speeds up.
    {
        synth::StateVariableFilter f;
        addNoise(s, 0.0, kLength, 12, [&](double t, double w) {
            const double rise = synth::smoothStep(t, 0.0, 2.4);
            // Raising the ratio to the power of rise makes the sweep even to the ear: halfway, at
            // 1.2 s, it stands at sqrt(350 * 2600), about 954 Hz, and it stays at 2600 Hz from 2.4
            // s on.
            f.set(350.0 * std::pow(2600.0 / 350.0, rise), 0.7, kSampleRate);
            return 1.8 * (0.6 + 0.4 * synth::smoothStep(t, 0.0, 0.5)) * overall(t) *
                   f.process(w).band;
        });
    }
    // Engine rumble: low noise with a ragged flutter.
    {
        synth::StateVariableFilter low;
        low.set(150.0, 0.7, kSampleRate);
        // The flutter has its own generator, so its draws do not shift the noise sequence that
        // addNoise produces.
        synth::Random flutterRng(13);
        double flutter = 1.0;
        double target = 1.0;
        addNoise(s, 0.0, kLength, 14, [&](double t, double w) {
            // True on the first sample of each new 1/30 s slot, when the whole part of t * 30
            // changes. At t = 0 the slightly negative previous time also truncates to 0, so the
            // first slot keeps the target of 1.0.
            if (static_cast<long>(t * 30.0) != static_cast<long>((t - 1.0 / kSampleRate) * 30.0)) {
                target = 0.55 + 0.45 * flutterRng.uniform();
            }
            // Moves 0.4 % of the remaining gap per sample, a time constant of about 250 samples,
            // so a new target is heard as a flutter and not as a step.
            flutter += (target - flutter) * 0.004;
            return 1.4 * flutter * overall(t) * low.process(w).low;
        });
    }
    // 8-bit engine tone climbing with the launch.
    {
        // Filtering inside the wave callback puts the low-pass ahead of the envelope and gain, so
        // the fade-out also closes whatever the filter still rings with.
        synth::StateVariableFilter soften;
        soften.set(1400.0, 0.6, kSampleRate);
        addVoice(
            s, 0.0, kLength,
            [](double t) {
                const double base = 70.0 * std::pow(160.0 / 70.0, synth::smoothStep(t, 0.0, 2.5));
                // A 4 % wobble 38 times a second roughens the tone; around the final 160 Hz it
                // swings between 153.6 and 166.4 Hz.
                return base * (1.0 + 0.04 * std::sin(kTwoPi * 38.0 * t));
            },
            [&](double p, double dt) {
                return soften.process(synth::additivePulse(p, dt, 0.25)).low;
            },
            overall, 0.3);
        addVoice(
            s, 0.0, kLength, [](double t) { return 50.0 + 22.0 * synth::smoothStep(t, 0.0, 2.5); },
            [](double p, double) { return synth::steppedTriangle(p); }, overall, 0.35);
    }
    return finish(std::move(s), 0.002, 0.03);
}

Pcm explosionStrike() {
    constexpr double kLength = 0.7;
    Signal s(synth::samplesFor(kLength));
    {
        // Two-level noise held for longer and longer: the falling grit of console noise.
        synth::Random rng(21);
        synth::StateVariableFilter f;
        double held = 0.0;
        double counter = 0.0;
        addNoise(s, 0.0, kLength, 22, [&](double t, double) {
            // The hold grows from 2 samples at the start to 2 * 14 = 28 at the end, which lowers
            // the pitch of the grit.
            const double period = 2.0 * std::pow(14.0, t / kLength);
            counter -= 1.0;
            if (counter <= 0.0) {
                // Adding the period instead of assigning it carries the fraction over, so the
                // average hold stays right: a steady period of 2.5 gives holds of 2 and 3 samples
                // in turn. The counter starts at 0, so the first sample already picks a level.
                counter += period;
                held = rng.chance(0.5) ? 1.0 : -1.0;
            }
            // The low-pass closes from 7800 Hz towards 300 Hz and is near 3060 Hz after 0.16 s, so
            // the blast starts bright and ends dull.
            f.set(300.0 + 7500.0 * std::exp(-t / 0.16), 0.7, kSampleRate);
            const double env = synth::strike(t, 0.002, 0.17) + 0.6 * synth::strike(t, 0.001, 0.03);
            return 0.85 * env * f.process(held).low;
        });
    }
    // The boom under the noise drops from 127 Hz towards 32 Hz with a 70 ms time constant.
    addVoice(
        s, 0.0, kLength, [](double t) { return 32.0 + 95.0 * std::exp(-t / 0.07); },
        [](double p, double dt) { return synth::additiveTriangle(p, dt); },
        [](double t) { return synth::strike(t, 0.002, 0.14); }, 0.9);
    softClip(s, 1.6);
    return finish(std::move(s), 0.001, 0.04);
}

Pcm collect() {
    Signal s(synth::samplesFor(0.2));
    const auto bright = [](double p, double dt) {
        return 0.55 * synth::additivePulse(p, dt, 0.125) + 0.6 * synth::additiveTriangle(p, dt);
    };
    addVoice(
        s, 0.0, 0.2, glideHz(1320.0, 1760.0, 0.02), bright,
        [](double t) { return synth::strike(t, 0.002, 0.05); }, 1.0);
    // Starts while the first note still rings, and 0.045 + 0.155 = 0.2 ends it exactly with the
    // buffer; change the two times together.
    addVoice(
        s, 0.045, 0.155, constantHz(2637.0),
        [](double p, double dt) {
            return 0.7 * synth::additiveTriangle(p, dt) + 0.3 * synth::sine(p);
        },
        [](double t) { return synth::strike(t, 0.002, 0.045); }, 0.55);
    return finish(std::move(s), 0.001, 0.015);
}

Pcm damageTaken() {
    constexpr double kLength = 0.42;
    Signal s(synth::samplesFor(kLength));
    addVoice(
        s, 0.0, kLength,
        [](double t) {
            const double base = 300.0 * std::pow(100.0 / 300.0, t / kLength);
            // Switches between two pitches 28 times a second, the upper one 12 % (about two
            // semitones) higher for half of each cycle: 336 and 300 Hz at the start, both sliding
            // down to a third of that.
            const bool up = std::fmod(t * 28.0, 1.0) < 0.5;
            return base * (up ? 1.12 : 1.0);
        },
        [](double p, double dt) {
            return 0.7 * synth::additivePulse(p, dt, 0.5) + 0.4 * synth::additiveSaw(p, dt);
        },
        [](double t) { return synth::adsr(t, 0.32, 0.003, 0.15, 0.6, 0.09); }, 1.0);
    {
        double held = 0.0;
        int counter = 0;
        addNoise(s, 0.0, 0.06, 31, [&](double t, double w) {
            // The test sees the value before the decrement, so a reload of 3 holds each noise
            // value for 4 samples: tests of 3, 2 and 1 fail and 0 passes. The holding makes the
            // noise coarser.
            if (counter-- <= 0) {
                counter = 3;
                held = w;
            }
            return 0.5 * synth::strike(t, 0.001, 0.02) * held;
        });
    }
    return finish(std::move(s));
}

Pcm alarm() {
    Signal s(synth::samplesFor(1.2));
    for (int beep = 0; beep < 3; ++beep) {
        // Declared inside the loop so that each beep starts with a filter at rest and sounds the
        // same as the others.
        synth::StateVariableFilter soften;
        soften.set(5000.0, 0.7, kSampleRate);
        // Beeps start at 0, 0.4 and 0.8 s, and the last ends at 1.13 s, inside the 1.2 s buffer.
        // Each climbs from 740 to 1110 Hz in 0.25 s and then holds until its release.
        addVoice(
            s, 0.4 * beep, 0.33, [](double t) { return 740.0 + 370.0 * std::min(t / 0.25, 1.0); },
            [&](double p, double dt) {
                return soften.process(synth::additivePulse(p, dt, 0.5)).low;
            },
            [](double t) { return synth::adsr(t, 0.3, 0.005, 0.1, 0.85, 0.025); }, 1.0);
    }
    return finish(std::move(s));
}

Pcm heartbeat() {
    constexpr double kLength = 0.45;
    Signal s(synth::samplesFor(kLength));
    // Adds one beat to s. The pitch starts at low + drop and settles to low with a 30 ms time
    // constant, so the first beat falls from 90 Hz towards 52 Hz. tau sets how long body and knock
    // ring, and gain scales all three layers.
    const auto beat = [&](double start, double low, double drop, double tau, double gain,
                          std::uint64_t seed) {
        // The deep body, felt on headphones.
        addVoice(
            s, start, 0.24, [=](double t) { return low + drop * std::exp(-t / 0.03); },
            [](double p, double dt) {
                return 0.7 * synth::sine(p) + 0.3 * synth::additiveTriangle(p, dt);
            },
            [=](double t) { return synth::strike(t, 0.004, tau); }, 0.6 * gain);
        // The knock a phone's speaker can play: the same falling pitch two octaves up, where
        // small speakers start to work, rich in harmonics up to a few kHz and shaped by a
        // resonance near 700 Hz.
        synth::StateVariableFilter knock;
        // This filter is captured by reference, which holds because addVoice has finished with the
        // callback before it returns.
        knock.set(700.0, 1.2, kSampleRate);
        addVoice(
            s, start, 0.16, [=](double t) { return 4.0 * (low + drop * std::exp(-t / 0.03)); },
            [&knock](double p, double dt) {
                const auto out = knock.process(synth::additivePulse(p, dt, 0.3));
                return out.band + 0.3 * out.low;
            },
            [=](double t) { return synth::strike(t, 0.003, 0.6 * tau); }, 1.6 * gain);
        synth::StateVariableFilter f;
        f.set(1200.0, 0.7, kSampleRate);
        addNoise(s, start, 0.06, seed, [&f, gain](double t, double w) {
            return 0.7 * gain * synth::strike(t, 0.001, 0.012) * f.process(w).band;
        });
    };
    // The second beat is higher, shorter and at three quarters of the gain. The first body lasts
    // until 0.25 s, so the two overlap and sum from 0.2 s.
    beat(0.01, 52.0, 38.0, 0.055, 1.0, 41);
    beat(0.2, 60.0, 42.0, 0.045, 0.75, 42);
    // Saturation adds the harmonics that let a small speaker carry the beat.
    softClip(s, 2.5);
    return finish(std::move(s), 0.002, 0.02);
}

Pcm recharge() {
    constexpr double kLength = 1.0;
    constexpr double kGate = 0.92;
    Signal s(synth::samplesFor(kLength));
    // Works in note numbers, not Hz, so the climb and the chirps are even musical steps and the
    // voice below can drop an octave by subtracting 12. The base runs from 50 to 86 at 0.92 s, and
    // the chirp adds up to 7 and restarts 14 times a second.
    const auto pitch = [](double t) {
        const double progress = std::min(t / kGate, 1.0);
        // Repeating little upward chirps on a rising base: the charging ratchet.
        const double chirp = 7.0 * std::fmod(t * 14.0, 1.0);
        return 50.0 + 36.0 * std::pow(progress, 0.8) + chirp;
    };
    const auto env = [](double t) {
        // Swells from 60 % to full level by the gate's end. The release is the remaining 0.08 s,
        // so the envelope reaches zero exactly as the buffer ends.
        return (0.6 + 0.4 * std::min(t / kGate, 1.0)) *
               synth::adsr(t, kGate, 0.01, 0.1, 1.0, kLength - kGate);
    };
    addVoice(
        s, 0.0, kLength, [&](double t) { return synth::noteHz(pitch(t)); },
        [&, i = 0.0](double p, double dt) mutable {
            i += 1.0 / kSampleRate;
            return synth::additivePulse(p, dt, 0.5 - 0.375 * std::min(i / kGate, 1.0));
        },
        env, 1.0);
    addVoice(
        s, 0.0, kLength, [&](double t) { return synth::noteHz(pitch(t) - 12.0); },
        [](double p, double dt) { return synth::additiveTriangle(p, dt); }, env, 0.4);
    return finish(std::move(s));
}

Pcm jump() {
    constexpr double kLength = 0.34;
    Signal s(synth::samplesFor(kLength));
    addVoice(
        s, 0.0, kLength,
        [](double t) {
            // An exponential rise divided by its own value at kLength, so it ends at exactly 1 and
            // the pitch at 160 * 4 = 640 Hz. Most of the climb comes early: about 387 Hz is
            // reached after 0.07 s.
            const double shape = (1.0 - std::exp(-t / 0.07)) / (1.0 - std::exp(-kLength / 0.07));
            // The wobble fades in over 0.1 s, leaving the first upward sweep nearly straight.
            const double wobble = 1.0 + 0.03 * std::sin(kTwoPi * 16.0 * t) * std::min(t / 0.1, 1.0);
            return 160.0 * std::pow(4.0, shape) * wobble;
        },
        pulseWave(0.25), [](double t) { return synth::strike(t, 0.003, 0.13); }, 1.0);
    return finish(std::move(s));
}

Pcm windSwoosh() {
    // The loop is built periodic: the noise is a table one loop long, the filter sweeps and the
    // swell are functions of the loop position, and the filters run over the loop twice so the
    // second, kept pass starts from the state the loop's own end leaves behind.
    constexpr double kLength = 2.0;
    const std::size_t length = synth::samplesFor(kLength);
    std::vector<float> white(length);
    std::vector<float> air(length);
    synth::Random rng(101);
    // The noise is stored because both passes below must hear the same samples. Both tables draw
    // in turn from one generator, so reordering the draws changes the sound.
    for (std::size_t i = 0; i < length; ++i) {
        white[i] = static_cast<float>(rng.bipolar());
        air[i] = static_cast<float>(rng.bipolar());
    }
    synth::StateVariableFilter gust;
    synth::StateVariableFilter body;
    synth::StateVariableFilter hiss;
    body.set(380.0, 0.6, kSampleRate);
    hiss.set(4200.0, 0.6, kSampleRate);
    Signal s(length);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < length; ++i) {
            const double u = static_cast<double>(i) / length;
            const double swell = 0.5 - 0.5 * std::cos(kTwoPi * u);
            // The sine makes two whole cycles per loop, so the sweep meets itself at the seam; a
            // fractional count would make the filter jump there. The gust is tuned to about 595 Hz
            // at the seam and about 1680 Hz at mid-loop.
            const double sweep = 1.5 * swell + 0.3 * std::sin(2.0 * kTwoPi * u + 0.7);
            gust.set(520.0 * std::exp2(sweep), 1.1, kSampleRate);
            const double g = gust.process(white[i]).band;
            const double b = body.process(white[i]).low;
            const double h = hiss.process(air[i]).high;
            const double amp = 0.62 + 0.38 * swell;
            // The second pass overwrites the first, so only the filter states carry over from it.
            s[i] = static_cast<float>(amp * (g + 0.5 * b) + 0.05 * (0.5 + swell) * h);
        }
    }
    // Any point of a periodic loop can be its start. Start where the wind crosses zero, so
    // the sound begins without a step when the game starts it and its last sample, the one
    // before the crossing, is near zero too.
    std::size_t start = 0;
    float best = 2.0f;
    for (std::size_t i = 0; i < length; ++i) {
        // Scores a start by the louder of its sample and the one before it, which becomes the
        // loop's last. Adding length before subtracting 1 keeps the unsigned index from wrapping
        // below zero at i = 0.
        const float edge = std::max(std::abs(s[i]), std::abs(s[(i + length - 1) % length]));
        // The strict comparison keeps the earliest of equal candidates, and if no pair scores
        // below 2.0 the start stays at 0.
        if (edge < best) {
            best = edge;
            start = i;
        }
    }
    std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(start), s.end());
    // Only the level is set here. The fades in finish would silence the seam on each repeat, and
    // its high-pass does not get the two-pass treatment used above.
    synth::normalise(s, kPeakDb);
    return toPcm(std::move(s));
}

Pcm punch() {
    constexpr double kLength = 0.24;
    Signal s(synth::samplesFor(kLength));
    // The thump drops from 220 Hz towards 50 Hz with an 18 ms time constant, so most of the fall
    // is over before the ear can follow it as a glide.
    addVoice(
        s, 0.0, kLength, [](double t) { return 50.0 + 170.0 * std::exp(-t / 0.018); },
        [](double p, double dt) { return synth::additiveTriangle(p, dt); },
        [](double t) { return synth::strike(t, 0.002, 0.05); }, 1.0);
    {
        synth::StateVariableFilter f;
        f.set(2500.0, 0.7, kSampleRate);
        double held = 0.0;
        int counter = 0;
        addNoise(s, 0.0, 0.08, 51, [&](double t, double w) {
            if (counter-- <= 0) {
                // A reload of 2 holds each noise value for 3 samples.
                counter = 2;
                held = w;
            }
            return 0.8 * synth::strike(t, 0.001, 0.018) * f.process(held).low;
        });
    }
    softClip(s, 1.6);
    return finish(std::move(s), 0.001, 0.02);
}

Pcm slipJump() {
    constexpr double kLength = 0.3;
    Signal s(synth::samplesFor(kLength));
    {
        synth::StateVariableFilter f;
        addNoise(s, 0.0, kLength, 61, [&](double t, double w) {
            f.set(600.0 * std::pow(5000.0 / 600.0, t / kLength), 1.5, kSampleRate);
            // Zero at both ends, with the exponent 0.6 pulling the peak forward to about 31 % of
            // the length, near 0.094 s. Squaring it below narrows the swell.
            const double bell = std::sin(synth::kPi * std::pow(t / kLength, 0.6));
            return 1.3 * bell * bell * f.process(w).band;
        });
    }
    addVoice(
        s, 0.0, 0.26, glideHz(350.0, 1050.0, 0.25), pulseWave(0.125),
        [](double t) { return synth::strike(t, 0.005, 0.08); }, 0.3);
    return finish(std::move(s));
}

Pcm smash() {
    constexpr double kLength = 0.45;
    Signal s(synth::samplesFor(kLength));
    {
        synth::StateVariableFilter f;
        f.set(600.0, 0.7, kSampleRate);
        double held = 0.0;
        int counter = 0;
        addNoise(s, 0.0, kLength, 71, [&](double t, double w) {
            if (counter-- <= 0) {
                // The hold lengthens as the sound decays: a reload of 0 takes new noise on each
                // sample, while 4, reached in the last fifth, holds it for 5 samples.
                counter = static_cast<int>(5.0 * t / kLength);
                held = w;
            }
            const auto out = f.process(held);
            return 0.8 * synth::strike(t, 0.001, 0.09) * (out.high + 0.3 * held);
        });
    }
    // Shards: short bright bursts trailing off.
    const double shardTimes[] = {0.0, 0.045, 0.1, 0.17, 0.25};
    // Paired by index with shardTimes; the loop count of 5 must match both arrays. Seeds 72 to 76
    // follow the 71 used above, so no two bursts share their noise.
    const double shardGains[] = {1.0, 0.7, 0.55, 0.4, 0.25};
    for (int k = 0; k < 5; ++k) {
        synth::StateVariableFilter f;
        f.set(3500.0, 0.8, kSampleRate);
        addNoise(s, shardTimes[k], 0.05, 72 + k, [&f, g = shardGains[k]](double t, double w) {
            return 0.9 * g * synth::strike(t, 0.001, 0.012) * f.process(w).band;
        });
    }
    addVoice(
        s, 0.0, 0.3, [](double t) { return 45.0 + 80.0 * std::exp(-t / 0.03); }, pulseWave(0.5),
        [](double t) { return synth::strike(t, 0.002, 0.06); }, 0.55);
    softClip(s, 1.3);
    return finish(std::move(s), 0.001, 0.03);
}

Pcm alert() {
    constexpr double kLength = 0.4;
    Signal s(synth::samplesFor(kLength));
    // Two-operator bell: a sine modulated at twice its pitch, the brightness dying away.
    const auto bell = [&](double start, double hz, double gain) {
        addVoice(
            s, start, kLength - start, constantHz(hz),
            [t = 0.0, hz](double p, double) mutable {
                // Counts its own time, as wave gets none. The modulator follows hz and t instead
                // of the phase p, so this voice needs a constant pitch; with a glide the two sines
                // would drift apart.
                t += 1.0 / kSampleRate;
                // The modulation depth starts near 1.8 and falls to about 0.66 after 0.06 s,
                // leaving almost a pure sine in the tail.
                const double index = 1.8 * std::exp(-t / 0.06);
                return std::sin(kTwoPi * p + index * std::sin(kTwoPi * 2.0 * hz * t));
            },
            [](double t) { return synth::strike(t, 0.002, 0.11); }, gain);
        // A 60 ms pulse at a quarter of the gain sharpens the onset.
        addVoice(
            s, start, 0.06, constantHz(hz), pulseWave(0.25),
            [](double t) { return synth::strike(t, 0.001, 0.02); }, 0.25 * gain);
    };
    bell(0.0, synth::noteHz(81), 0.8);
    bell(0.11, synth::noteHz(88), 1.0);
    return finish(std::move(s), 0.001, 0.03);
}

Pcm coin() {
    constexpr double kLength = 0.38;
    Signal s(synth::samplesFor(kLength));
    // The gate and release end at 0.074 s, so the first note is still closing when the second,
    // five semitones up, enters at 0.07 s.
    addVoice(
        s, 0.0, 0.075, constantHz(synth::noteHz(83)), pulseWave(0.5),
        [](double t) { return synth::adsr(t, 0.068, 0.002, 0.05, 0.8, 0.006); }, 0.8);
    addVoice(
        s, 0.07, kLength - 0.07, constantHz(synth::noteHz(88)), pulseWave(0.5),
        [](double t) { return synth::strike(t, 0.002, 0.11); }, 1.0);
    return finish(std::move(s), 0.001, 0.02);
}

Pcm powerUp() {
    constexpr double kLength = 0.8;
    constexpr double kStep = 0.045;
    Signal s(synth::samplesFor(kLength));
    // Triads climbing the C major scale, then the high tonic held with vibrato.
    const int notes[] = {60, 64, 67, 62, 65, 69, 64, 67, 71, 65, 69, 72};
    const auto env = [](double t) { return synth::adsr(t, kStep * 0.8, 0.002, 0.03, 0.7, 0.008); };
    for (int k = 0; k < 12; ++k) {
        const double hz = synth::noteHz(notes[k] + 12);
        addVoice(s, k * kStep, kStep, constantHz(hz), pulseWave(0.25), env, 0.8);
        // Echo one step later, softer.
        addVoice(s, (k + 1) * kStep, kStep, constantHz(hz), pulseWave(0.25), env, 0.25);
    }
    // The final notes get the remaining 0.26 s, and their gate plus release takes 0.24 s of it, so
    // they close before the buffer ends.
    const double finalStart = 12 * kStep;
    addVoice(
        s, finalStart, kLength - finalStart,
        [](double t) { return synth::noteHz(84) * (1.0 + 0.012 * std::sin(kTwoPi * 7.0 * t)); },
        pulseWave(0.25), [](double t) { return synth::adsr(t, 0.12, 0.003, 0.08, 0.6, 0.12); },
        1.0);
    addVoice(
        s, finalStart, kLength - finalStart, constantHz(synth::noteHz(72)),
        [](double p, double dt) { return synth::additiveTriangle(p, dt); },
        [](double t) { return synth::adsr(t, 0.12, 0.003, 0.08, 0.6, 0.12); }, 0.6);
    return finish(std::move(s));
}

}  // namespace assetgen::effects
