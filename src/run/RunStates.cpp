#include "RunStates.h"

#include "run/GameplayState.h"
#include "run/GameplayStateIsland.h"
#include "run/GameplayStateStage.h"

namespace pf {

std::shared_ptr<State> makeRunState(const std::string& selectedBg) {
    if (selectedBg == "bg_island") {
        return std::make_shared<GameplayStateIsland>();
    }
    if (selectedBg == "bg_stage") {
        return std::make_shared<GameplayStateStage>();
    }
    return std::make_shared<GameplayState>();
}

}  // namespace pf
