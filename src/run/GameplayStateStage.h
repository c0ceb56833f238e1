#pragma once

#include "run/RunState.h"

namespace pf {

/// The run through the concert hall.
class GameplayStateStage : public RunState {
  public:
    GameplayStateStage() : RunState("GameplayStateStage", RunTheme{"bg_stage", "screenBg_bg"}) {}
};

}  // namespace pf
