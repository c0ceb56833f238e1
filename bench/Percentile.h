#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace pf::bench {

/// The `p` quantile (0 to 1) of `v`, the lower of two neighbours; 0 for no samples.
inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) {
        return 0.0;
    }
    const auto k = static_cast<std::size_t>(std::min<double>(
        static_cast<double>(v.size() - 1), std::floor(p * static_cast<double>(v.size() - 1))));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

}  // namespace pf::bench
