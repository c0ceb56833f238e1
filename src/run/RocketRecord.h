#pragma once

#include <memory>

#include "engine/SoundManager.h"
#include "engine/Timers.h"

namespace pf {

class MovingSprite;
class RocketCancer;

/// One rocket of a salvo with its warning line, in the run's `_rockets`.
struct RocketRecord {
    std::shared_ptr<RocketCancer> rocket;
    std::shared_ptr<MovingSprite> line;
    int step = 0;                     ///< 0 placed and waiting, 1 warning shown, 2 launched
    double rocketWarnDistance = 0.0;  ///< the hero's speed × 2 when the salvo was placed
    SoundManager::Instance soundInstance = 0;  ///< "rocket", from the launch
    Timers::Id sountIntId = 0;                 ///< fades that sound, from the launch
};

}  // namespace pf
