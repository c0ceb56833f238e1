/*
 * Filters one sample at a time: set() turns cutoff and q into coefficients, and process() combines
 * them with two running states that set() leaves alone, so a sweep carries on smoothly.
 */
#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

void StateVariableFilter::set(double cutoffHz, double q, double sampleRate) {
    // The 0.45 limit keeps tan() short of its pole at half the sample rate.
    const double fc = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
    const double g = std::tan(3.14159265358979323846 * fc / sampleRate);
    _k = 1.0 / std::max(q, 0.05);
    _a1 = 1.0 / (1.0 + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

StateVariableFilter::Output StateVariableFilter::process(double x) {
    const double v3 = x - _ic2;
    const double v1 = _a1 * _ic1 + _a2 * v3;
    const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0 * v1 - _ic1;
    _ic2 = 2.0 * v2 - _ic2;
    return {v2, v1, x - _k * v1 - v2};
}

}  // namespace assetgen::synth
