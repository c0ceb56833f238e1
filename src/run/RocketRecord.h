#pragma once

#include <memory>

#include "engine/SoundManager.h"
#include "engine/Timers.h"

namespace pf {

class MovingSprite;
class RocketCancer;

/// Where a rocket of a salvo stands: placed and waiting, its warning shown, launched.
enum class RocketStep { Placed, Warning, Flying };

/// One rocket of a salvo with its warning line.
struct RocketRecord {
    std::shared_ptr<RocketCancer> rocket;
    std::shared_ptr<MovingSprite> line;
    RocketStep step = RocketStep::Placed;
    double rocketWarnDistance = 0.0;           ///< the hero's speed × 2 when the salvo was placed
    SoundManager::Instance soundInstance = 0;  ///< "rocket", from the launch
    Timers::Id sountIntId = 0;                 ///< fades that sound, from the launch
};

}  // namespace pf
