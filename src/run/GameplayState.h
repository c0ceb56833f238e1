#pragma once

#include "run/RunState.h"

namespace pf {

/// The run in the pink sky, the default theme.
class GameplayState : public RunState {
  public:
    GameplayState() : RunState("GameplayState", RunTheme{"bg_normal", "bg1_1"}) {}
};

}  // namespace pf
