#pragma once

#include <cstdint>

namespace assetgen::synth {

/// Small fixed-seed generator (xorshift64*) for noise and composition choices, so every
/// sound is the same on every run.
class Random {
  public:
    explicit Random(std::uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state_ == 0) {
            state_ = 0x2545F4914F6CDD1Dull;
        }
    }

    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }

    /// Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    /// Uniform in [-1, 1).
    double bipolar() { return uniform() * 2.0 - 1.0; }
    /// Uniform integer in [0, count).
    int below(int count) { return static_cast<int>(uniform() * count); }
    bool chance(double p) { return uniform() < p; }

  private:
    std::uint64_t state_;
};

}  // namespace assetgen::synth
