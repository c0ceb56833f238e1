#pragma once

#include <cstdint>

namespace assetgen::synth {

/// Small fixed-seed generator (xorshift64*) for noise and composition choices, so every
/// sound is the same on every run.
class Random {
  public:
    explicit Random(std::uint64_t seed)
        : _state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (_state == 0) {
            _state = 0x2545F4914F6CDD1Dull;
        }
    }

    std::uint64_t next() {
        _state ^= _state >> 12;
        _state ^= _state << 25;
        _state ^= _state >> 27;
        return _state * 0x2545F4914F6CDD1Dull;
    }

    /// Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    /// Uniform in [-1, 1).
    double bipolar() { return uniform() * 2.0 - 1.0; }
    /// Uniform integer in [0, count).
    int below(int count) { return static_cast<int>(uniform() * count); }
    bool chance(double p) { return uniform() < p; }

  private:
    std::uint64_t _state;
};

}  // namespace assetgen::synth
