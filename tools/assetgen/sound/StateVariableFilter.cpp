#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>

namespace assetgen::synth {

void StateVariableFilter::set(double cutoffHz, double q, double sampleRate) {
    const double fc = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
    const double g = std::tan(3.14159265358979323846 * fc / sampleRate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

StateVariableFilter::Output StateVariableFilter::process(double x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

}  // namespace assetgen::synth
