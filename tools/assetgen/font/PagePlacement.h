#pragma once

#include <utility>
#include <vector>

namespace assetgen {

/// Where rectangles go on one font page.
struct PagePlacement {
    int width = 0;
    int height = 0;
    std::vector<std::pair<int, int>> positions;  ///< top-left (x, y) of each rectangle
};

/// Packs rectangles of `sizes` (width, height) in shelves, tallest first, onto the
/// smallest power-of-two page of at most `maxSide` pixels a side, keeping `spacing`
/// pixels free between rectangles and along the border. Empty rectangles go to (0, 0).
/// Only the sizes decide the result. Throws std::runtime_error when they do not fit.
[[nodiscard]] PagePlacement packPage(const std::vector<std::pair<int, int>>& sizes, int spacing,
                                     int maxSide);

}  // namespace assetgen
