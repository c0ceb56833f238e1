#pragma once

#include <cstdlib>

namespace pf::bench {

/// The whole number the environment variable `name` holds when it is above 0, or 0: unset,
/// not a number, 0 or below.
inline int envCount(const char* name) {
    const char* v = std::getenv(name);
    const int n = v != nullptr ? std::atoi(v) : 0;
    return n > 0 ? n : 0;
}

}  // namespace pf::bench
