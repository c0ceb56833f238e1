/*
 * Picks the class of the run screen by an exact match of the background id, with GameplayState as
 * the fallback, and makes a new state at each call.
 */
#include "RunStates.h"

#include "run/GameplayState.h"
#include "run/GameplayStateIsland.h"
#include "run/GameplayStateStage.h"

namespace pf {

std::shared_ptr<State> makeRunState(const std::string& selectedBg, RunHost& host) {
    if (selectedBg == "bg_island") {
        return std::make_shared<GameplayStateIsland>(host);
    }
    if (selectedBg == "bg_stage") {
        return std::make_shared<GameplayStateStage>(host);
    }
    return std::make_shared<GameplayState>(host);
}

}  // namespace pf
