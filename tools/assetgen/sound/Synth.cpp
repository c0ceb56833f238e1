#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

namespace {

/// Polynomial band-limited step correction around a discontinuity at phase 0.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// Harmonics of additivePulse() play in full up to this frequency, fade out above it and
/// stop at kHarmonicsEndHz, so one that crosses the edge as the pitch moves does not click.
constexpr double kHarmonicsFadeHz = 15000.0;
constexpr double kHarmonicsEndHz = 20000.0;

enum class Harmonic { Cosine, Sine };

/// Sum over k of amplitude(k) cos(k a), or sin(k a), for the harmonics below
/// kHarmonicsEndHz of a tone whose phase step is `dt`. Both come from the recurrence
/// f((k + 1) a) = 2 cos(a) f(k a) - f((k - 1) a).
template <class Amplitude>
double harmonicSum(Harmonic kind, double angle, double dt, Amplitude amplitude) {
    const double hz = dt * kSampleRate;
    const int count = static_cast<int>(kHarmonicsEndHz / hz);
    const double twoCos = 2.0 * std::cos(angle);
    double previous = kind == Harmonic::Cosine ? 1.0 : 0.0;
    double current = kind == Harmonic::Cosine ? std::cos(angle) : std::sin(angle);
    double sum = 0.0;
    for (int k = 1; k <= count; ++k) {
        const double f = k * hz;
        double weight = 1.0;
        if (f > kHarmonicsFadeHz) {
            weight = 0.5 + 0.5 * std::cos(kPi * (f - kHarmonicsFadeHz) /
                                          (kHarmonicsEndHz - kHarmonicsFadeHz));
        }
        sum += weight * amplitude(k) * current;
        const double next = twoCos * current - previous;
        previous = current;
        current = next;
    }
    return sum;
}

}  // namespace

double noteHz(double midi) {
    return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

double pulse(double phase, double dt, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    v += polyBlep(phase, dt);
    double falling = phase - duty;
    if (falling < 0.0) {
        falling += 1.0;
    }
    v -= polyBlep(falling, dt);
    return v - (2.0 * duty - 1.0);
}

double additivePulse(double phase, double dt, double duty) {
    // p(x) - (2d - 1) = sum over k of 4 / (k pi) sin(pi k d) cos(2 pi k (x - d / 2)).
    return harmonicSum(Harmonic::Cosine, kTwoPi * (phase - 0.5 * duty), dt,
                       [duty](int k) { return 4.0 / (k * kPi) * std::sin(kPi * k * duty); });
}

double additiveTriangle(double phase, double dt) {
    // triangle(x) = -8 / pi^2 times the sum over odd k of cos(2 pi k x) / k^2.
    return harmonicSum(Harmonic::Cosine, kTwoPi * phase, dt,
                       [](int k) { return k % 2 == 0 ? 0.0 : -8.0 / (kPi * kPi * k * k); });
}

double additiveSaw(double phase, double dt) {
    // 2x - 1 = -2 / pi times the sum over k of sin(2 pi k x) / k.
    return harmonicSum(Harmonic::Sine, kTwoPi * phase, dt, [](int k) { return -2.0 / (kPi * k); });
}

double saw(double phase, double dt) {
    return 2.0 * phase - 1.0 - polyBlep(phase, dt);
}

double triangle(double phase) {
    return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
}

double steppedTriangle(double phase) {
    const double level = std::floor((triangle(phase) + 1.0) * 7.5 + 0.5);
    return level / 7.5 - 1.0;
}

double sine(double phase) {
    return std::sin(kTwoPi * phase);
}

double strike(double t, double attack, double tau) {
    if (t < 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / tau);
}

double adsr(double t, double gateOff, double attack, double decay, double sustain, double release) {
    if (t < 0.0) {
        return 0.0;
    }
    auto held = [&](double x) {
        if (x < attack) {
            return x / attack;
        }
        const double d = x - attack;
        return sustain + (1.0 - sustain) * std::exp(-d / std::max(decay, 1e-4));
    };
    if (t < gateOff) {
        return held(t);
    }
    const double level = held(gateOff);
    const double r = t - gateOff;
    if (r >= release) {
        return 0.0;
    }
    // Exponential-looking release that still lands exactly on zero.
    const double x = 1.0 - r / release;
    return level * x * x;
}

double smoothStep(double t, double from, double to) {
    if (t <= from) {
        return 0.0;
    }
    if (t >= to) {
        return 1.0;
    }
    return 0.5 - 0.5 * std::cos(kPi * (t - from) / (to - from));
}

std::size_t samplesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

void normalise(std::vector<float>& samples, double peakDb) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    if (peak <= 0.0f) {
        return;
    }
    const float gain = static_cast<float>(dbToGain(peakDb)) / peak;
    for (float& s : samples) {
        s *= gain;
    }
}

void fadeEdges(std::vector<float>& samples, int channels, double inSeconds, double outSeconds) {
    const std::size_t frames = samples.size() / channels;
    const std::size_t in = std::min(frames, samplesFor(inSeconds));
    const std::size_t out = std::min(frames, samplesFor(outSeconds));
    for (std::size_t i = 0; i < in; ++i) {
        const float g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
        for (int c = 0; c < channels; ++c) {
            samples[i * channels + c] *= g;
        }
    }
    for (std::size_t i = 0; i < out; ++i) {
        // i = 0 is the last frame, which ends on exact silence.
        const float g = static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / out));
        const std::size_t f = frames - 1 - i;
        for (int c = 0; c < channels; ++c) {
            samples[f * channels + c] *= g;
        }
    }
}

void highPass(std::vector<float>& samples, int channels, double cutoffHz) {
    const double a = std::exp(-kTwoPi * cutoffHz / kSampleRate);
    for (int c = 0; c < channels; ++c) {
        double prevIn = 0.0;
        double prevOut = 0.0;
        for (std::size_t i = c; i < samples.size(); i += channels) {
            const double x = samples[i];
            prevOut = a * (prevOut + x - prevIn);
            prevIn = x;
            samples[i] = static_cast<float>(prevOut);
        }
    }
}

}  // namespace assetgen::synth
