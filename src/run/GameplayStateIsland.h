#pragma once

#include "run/RunState.h"

namespace pf {

/// The run over the island.
class GameplayStateIsland : public RunState {
  public:
    GameplayStateIsland() : RunState("GameplayStateIsland", RunTheme{"bg_island", "bg1_1"}) {}
};

}  // namespace pf
