#pragma once

#include "run/RunState.h"

namespace pf {

/// The run over the island: its own backdrop, strips and clouds over the shared run.
class GameplayStateIsland : public RunState {
  public:
    explicit GameplayStateIsland(RunHost& host)
        : RunState("GameplayStateIsland", islandTheme(), host) {}

  private:
    static RunTheme islandTheme() {
        RunTheme t{"bg_island", "bg1_1"};
        t.topCloud = "islandLife_topCloud2";
        t.ceiling = "islandLife_topCloud1";
        t.ceilingAnchorY = -15.0f;
        t.floor = "islandLife_bottomCloud";
        t.floorAnchorY = 17.0f;
        t.cloud = "whiteCloud";
        return t;
    }
};

}  // namespace pf
