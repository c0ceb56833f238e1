/*
 * Turns stored upgrade levels into the factors of a run: level() reads and bounds each one, and
 * fromLevels() combines them.
 */
#include "UpgradeMultipliers.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Log.h"

namespace pf {

namespace {
std::optional<int> level(const std::map<std::string, double>& data, const char* key, int max) {
    const auto it = data.find(key);
    if (it == data.end()) {
        return std::nullopt;
    }
    double v = it->second;
    if (!std::isfinite(v)) {
        Log::warning(std::string("UPGRADES: ") + key + " is not a number; using level 0");
        v = 0.0;
    }
    // Clamped before the cast, since converting a double outside int's range is undefined. With a
    // maximum of 10, 12.7 gives 10.
    return static_cast<int>(std::clamp(std::trunc(v), 0.0, static_cast<double>(max)));
}
}  // namespace

UpgradeMultipliers UpgradeMultipliers::fromLevels(
    const std::map<std::string, double>& upgradesData) {
    UpgradeMultipliers m;
    if (const auto g = level(upgradesData, "upgrade_1", 10)) {
        // Each level adds half an orb: level 3 gives 2.5.
        m.boobsGain = 1.0 + *g * 50.0 / 100.0;
    }
    const int d = level(upgradesData, "upgrade_3_CURR", 40).value_or(0);
    const double drop = 1.0 + d * 0.02625;
    if (const auto l = level(upgradesData, "upgrade_2_CURR", 40)) {
        // The drop level raises both lifts along with gravity. At lift 40 and drop 0 the factors
        // are 2.08 and 1.5.
        m.lift1 = (1.0 + *l * 0.027) * drop;
        m.lift2 = (1.0 + *l * 0.025 / 2.0) * drop;
    } else {
        m.lift1 = drop;
        m.lift2 = drop;
    }
    m.gravity = 600.0 + 45.0 * d;
    return m;
}

}  // namespace pf
