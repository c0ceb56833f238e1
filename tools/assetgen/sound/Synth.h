#pragma once

#include <cstddef>
#include <vector>

/// Building blocks shared by the effects and the music: oscillators that take a phase in
/// cycles [0, 1), envelopes that take seconds, and whole-buffer finishing steps.
namespace assetgen::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

/// Frequency of a MIDI note number (69 = A4 = 440 Hz); fractional notes bend.
[[nodiscard]] double noteHz(double midi);
[[nodiscard]] double dbToGain(double db);

/// Pulse with its DC removed, so narrow duties do not thump, and its steps smoothed by
/// PolyBLEP: cheap, but it still folds some of its upper harmonics back below Nyquist.
/// `dt` is the phase step per sample (Hz / sample rate).
[[nodiscard]] double pulse(double phase, double dt, double duty);
/// Pulse summed from its harmonics, those near Nyquist faded out and none above it, so it
/// has no aliases at any pitch, where pulse() leaves some. Same level and phase as pulse();
/// it costs one step per harmonic, so it is for the short effects, not the music.
[[nodiscard]] double additivePulse(double phase, double dt, double duty);
/// Rising saw in [-1, 1], its step smoothed by PolyBLEP like pulse().
[[nodiscard]] double saw(double phase, double dt);
/// saw() summed from its harmonics like additivePulse(), without aliases.
[[nodiscard]] double additiveSaw(double phase, double dt);
[[nodiscard]] double triangle(double phase);
/// triangle() summed from its harmonics like additivePulse(), without aliases.
[[nodiscard]] double additiveTriangle(double phase, double dt);
/// Triangle quantised to 16 steps, the grainy triangle of 8-bit consoles.
[[nodiscard]] double steppedTriangle(double phase);
[[nodiscard]] double sine(double phase);

/// Linear attack then exponential decay with time constant `tau`.
[[nodiscard]] double strike(double t, double attack, double tau);
/// Attack, decay to `sustain`, hold until `gateOff`, then release; all in seconds. Starts at
/// zero and returns to exactly zero at gateOff + release.
[[nodiscard]] double adsr(double t, double gateOff, double attack, double decay, double sustain,
                          double release);
/// Half-cosine ramp from 0 at `from` to 1 at `to`.
[[nodiscard]] double smoothStep(double t, double from, double to);

/// Advances a phase accumulator by `hz` and wraps it to [0, 1).
inline double advance(double& phase, double hz) {
    const double dt = hz / kSampleRate;
    phase += dt;
    phase -= static_cast<double>(static_cast<long long>(phase));
    return dt;
}

/// Number of samples in `seconds`.
[[nodiscard]] std::size_t samplesFor(double seconds);

/// Scales so the highest absolute sample reaches `peakDb` dBFS (silence stays silence).
void normalise(std::vector<float>& samples, double peakDb);
/// Short half-cosine fades at both ends so a sound neither starts nor stops on a step.
void fadeEdges(std::vector<float>& samples, int channels, double inSeconds, double outSeconds);
/// One-pole high-pass per channel; at ~20 Hz it takes out offsets and sub-sonic drift.
void highPass(std::vector<float>& samples, int channels, double cutoffHz);

}  // namespace assetgen::synth
