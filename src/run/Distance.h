#pragma once

#include <string>

namespace pf {

/// The distance flown, in metres of 17 world points, to two decimals.
class Distance {
  public:
    static constexpr double METER_IN_PIXELS = 17.0;

    /// max(round(x / 17 × 100) / 100, 0), halves rounded up; 0 for a non-finite x.
    static double metres(double heroX);
    /// The shortest decimal form of `metres` (at most two decimals) and " m": "0 m",
    /// "12.5 m", "123.47 m".
    static std::string text(double metres);
};

}  // namespace pf
