#pragma once

#include "run/RunState.h"

namespace pf {

/// The run through the concert hall.
class GameplayStateStage : public RunState {
  public:
    explicit GameplayStateStage(RunHost& host)
        : RunState("GameplayStateStage", stageTheme(), host) {}

  private:
    static RunTheme stageTheme() {
        RunTheme t{"bg_stage", "screenBg_bg"};
        t.acidWidth = 76.0f;
        t.acidHeight = 16.0f;
        t.acidPoolSize = 5;
        t.acidAnimation = "acid on stage";
        t.acidFps = 4.0;
        t.acidHovers = true;
        t.fightTimerColor = 0xEEEEEE;  // light digits over the dark hall
        return t;
    }
};

}  // namespace pf
