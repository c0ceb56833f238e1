#pragma once

#include <cstdint>
#include <string>

namespace assetgen::art::home {

/// A tiny fixed-seed xorshift generator, so scattered details come out the same on every run.
class Scatter {
public:
    explicit Scatter(const std::string& seedText) {
        // FNV-1a of the text; a zero state would stay zero forever.
        std::uint32_t h = 2166136261u;
        for (unsigned char ch : seedText) {
            h = (h ^ ch) * 16777619u;
        }
        state_ = h == 0 ? 1u : h;
    }

    /// Uniform in [lo, hi).
    double between(double lo, double hi) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return lo + (hi - lo) * (state_ / 4294967296.0);
    }

private:
    std::uint32_t state_;
};

}  // namespace assetgen::art::home
