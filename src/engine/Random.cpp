/*
 * Draws scaled values from one seeded 64-bit engine, one engine step per draw, so adding or
 * reordering calls shifts later results.
 */
#include "Random.h"

#include <cmath>
#include <utility>

namespace pf {

void Random::reseed(std::uint64_t seed) {
    _seed = seed;
    _engine.seed(seed);
}

double Random::next() {
    // 53 random bits give every double of [0, 1) the same chance.
    return static_cast<double>(_engine() >> 11) * (1.0 / 9007199254740992.0);
}

double Random::range(double lo, double hi) {
    if (hi < lo) {
        std::swap(lo, hi);
    }
    return lo + (hi - lo) * next();
}

int Random::rangeInt(int lo, int hi) {
    if (hi < lo) {
        std::swap(lo, hi);
    }
    // Doubles keep the span from overflowing int; for 1 to 6 it is 6, giving offsets 0 to 5.
    const auto span = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
    const auto offset = static_cast<long long>(std::floor(next() * span));
    return static_cast<int>(static_cast<long long>(lo) + offset);
}

}  // namespace pf
