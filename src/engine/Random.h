#pragma once

#include <cstdint>
#include <random>

namespace pf {

/// The game's one random generator. The same seed gives the same sequence on every
/// platform: the distributions are computed here, not by the standard library, whose
/// algorithms differ between implementations.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    [[nodiscard]] std::uint64_t seed() const { return _seed; }

    /// Uniform in [0, 1).
    double next();
    /// Uniform in [lo, hi); a range given upside down draws between the two all the same.
    double range(double lo, double hi);
    /// Uniform whole number in [lo, hi], both included; bounds in either order.
    int rangeInt(int lo, int hi);
    /// True with probability p.
    bool chance(double p) { return next() < p; }

  private:
    std::mt19937_64 _engine;
    std::uint64_t _seed = 1;
};

}  // namespace pf
