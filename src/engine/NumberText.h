#pragma once

#include <string>

namespace pf {

/// Numbers as the displays write them. Whole numbers are written from the double itself,
/// never through an integer type, so every finite value has its exact text, however large.
class NumberText {
  public:
    /// floor(v) in decimal digits, '-' first when negative: 123.9 gives "123", -0.5 "-1",
    /// 1e20 "100000000000000000000" (up to 309 digits). Not finite: "0".
    static std::string whole(double v);

    /// floor(v) in at most 9 characters: as whole() below 1000 in size; above, three
    /// significant digits, cut rather than rounded, trailing zeros dropped, with K, M, B or T
    /// for thousands up to trillions ("1.23K", "45.6M", "999T"), beyond that as a power of
    /// ten ("1.5e15", "1e300"). Not finite: "0".
    static std::string abbreviated(double v);
};

}  // namespace pf
