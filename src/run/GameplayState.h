#pragma once

#include "run/RunState.h"

namespace pf {

/// The run in the pink sky, the default theme.
class GameplayState : public RunState {
  public:
    explicit GameplayState(RunHost& host)
        : RunState("GameplayState", RunTheme{"bg_normal", "bg1_1"}, host) {}
};

}  // namespace pf
