#pragma once

#include <cstdint>
#include <string>

namespace assetgen::art {

/// A tiny fixed-seed generator (xorshift32) for scatter, so every picture comes out the same
/// on every run. Seed it from the picture name so pictures do not share their scatter.
class Rng {
  public:
    explicit Rng(const std::string& seedText) {
        std::uint32_t h = 2166136261u;  // FNV-1a
        for (unsigned char ch : seedText) {
            h = (h ^ ch) * 16777619u;
        }
        _state = h ? h : 0x9E3779B9u;
    }

    std::uint32_t next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }

    /// Uniform in [0, 1).
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

  private:
    std::uint32_t _state;
};

}  // namespace assetgen::art
