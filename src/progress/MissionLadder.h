#pragma once

#include <array>
#include <cstddef>

namespace pf {

/// One mission's stages, climbed in order and started again after the last one. Targets
/// count the mission's own unit (orbs, hearts bought, hits, games); rewards are orbs.
struct MissionLadder {
    struct Stage {
        int target;
        int reward;
    };

    /// The longest ladder the game has.
    static constexpr std::size_t MAX_STAGES = 4;

    std::array<Stage, MAX_STAGES> stages;
    /// Stages in use, from the front of `stages`; at least 1.
    std::size_t count;
};

}  // namespace pf
