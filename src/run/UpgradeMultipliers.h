#pragma once

#include <map>
#include <string>

namespace pf {

/// What the upgrade levels of the record make of a run, read once when a run state is set
/// up: orbs per orb touched, the two lift factors (moving down, moving up) and gravity.
struct UpgradeMultipliers {
    double boobsGain = 1.0;
    double lift1 = 1.0;      ///< while the hero moves down
    double lift2 = 1.0;      ///< while the hero moves up or is level
    double gravity = 600.0;  ///< points per second squared, downward

    /// From `upgradesData`: "upgrade_1" (0-10), "upgrade_2_CURR" and "upgrade_3_CURR"
    /// (0-40), each cut toward zero and clamped; a non-finite level counts as 0 (logged).
    static UpgradeMultipliers fromLevels(const std::map<std::string, double>& upgradesData);
};

}  // namespace pf
