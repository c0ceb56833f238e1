#pragma once

#include "run/IslandScenery.h"
#include "run/RunState.h"

namespace pf {

/// The run over the island: its own strips and clouds, and mountains and volcanoes far
/// behind, over the shared run.
class GameplayStateIsland : public RunState {
  public:
    explicit GameplayStateIsland(RunHost& host)
        : RunState("GameplayStateIsland", islandTheme(), host) {}

  protected:
    std::unique_ptr<RunScenery> makeScenery(std::size_t stripPieces) override {
        (void)stripPieces;
        return std::make_unique<IslandScenery>(*this, theme().cloud);
    }

  private:
    static RunTheme islandTheme() {
        RunTheme t{"bg_island", "bg1_1"};
        t.topCloud = "islandLife_topCloud2";
        t.topCloudGroup = 1;
        t.ceiling = "islandLife_topCloud1";
        t.ceilingAnchorY = -15.0f;
        t.floor = "islandLife_bottomCloud";
        t.floorAnchorY = 17.0f;
        t.cloud = "whiteCloud";
        return t;
    }
};

}  // namespace pf
