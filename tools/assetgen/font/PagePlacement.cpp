/*
 * Finds a page by trying each power-of-two width up to the limit, laying the rectangles out in
 * rows for each, and keeping the best result. Sorting happens once, on indices, so positions come
 * back in the caller's order.
 */
#include "PagePlacement.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace assetgen {

namespace {

int powerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) {
        p *= 2;
    }
    return p;
}

long long area(const PagePlacement& page) {
    return static_cast<long long>(page.width) * page.height;
}

}  // namespace

PagePlacement packPage(const std::vector<std::pair<int, int>>& sizes, int spacing, int maxSide) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable, so rectangles of equal size keep their input order and the layout is repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].second != sizes[b].second) {
            return sizes[a].second > sizes[b].second;
        }
        return sizes[a].first > sizes[b].first;
    });

    PagePlacement best;
    for (int width = 1; width <= maxSide; width *= 2) {
        PagePlacement trial{width, 0, std::vector<std::pair<int, int>>(sizes.size(), {0, 0})};
        int x = spacing;
        int y = spacing;
        int shelf = 0;
        bool fits = true;
        for (const std::size_t i : order) {
            const auto [w, h] = sizes[i];
            if (w == 0 || h == 0) {
                continue;
            }
            // Too wide even for a row of its own, so this page width is given up.
            if (w + 2 * spacing > width) {
                fits = false;
                break;
            }
            // The row is full; the next starts below its tallest rectangle.
            if (x + w + spacing > width) {
                x = spacing;
                y += shelf + spacing;
                shelf = 0;
            }
            trial.positions[i] = {x, y};
            x += w + spacing;
            shelf = std::max(shelf, h);
        }
        trial.height = powerOfTwoAtLeast(y + shelf + spacing);
        if (!fits || trial.height > maxSide) {
            continue;
        }
        // Smallest area; of equal areas, the squarer page.
        if (best.width == 0 || area(trial) < area(best) ||
            (area(trial) == area(best) &&
             std::max(trial.width, trial.height) < std::max(best.width, best.height))) {
            best = std::move(trial);
        }
    }
    // Width 0 still marks that no trial was accepted.
    if (best.width == 0) {
        throw std::runtime_error("font glyphs do not fit one page");
    }
    return best;
}

}  // namespace assetgen
