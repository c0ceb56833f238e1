#pragma once

#include "run/RunState.h"
#include "run/StageScenery.h"

namespace pf {

/// The run through the concert hall: the hall scrolls behind a raised stage floor, screens
/// and lights come by, and the acid hovers over the stage. The ceiling and the top strip
/// are there but show nothing.
class GameplayStateStage : public RunState {
  public:
    explicit GameplayStateStage(RunHost& host)
        : RunState("GameplayStateStage", stageTheme(), host) {}

  protected:
    std::unique_ptr<RunScenery> makeScenery(std::size_t stripPieces) override {
        return std::make_unique<StageScenery>(*this, stripPieces);
    }

  private:
    static RunTheme stageTheme() {
        RunTheme t{"bg_stage", ""};
        t.topCloud = "";
        t.ceiling = "";
        t.floor = "sceneBg_audition";
        t.floorFps = 3.0;
        t.floorAnchorY = -7.0f;
        t.floorY = 300.0f;
        t.floorWidth = 478.0f;
        t.floorGroup = 0;
        t.rowsStartAtPitch = true;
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
