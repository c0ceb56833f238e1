#pragma once

#include <cmath>
#include <string>

#include "../game/GameFixture.h"
#include "run/RunState.h"

namespace pf::test {

/// The whole game from the home screen into a run that waits for its first touch.
class RunFixture : public GameFixture {
  protected:
    /// Starts the game, presses play and runs until the hider takes touches.
    void startRun(nlohmann::json store = nullptr, int w = 960, int h = 640) {
        start(std::move(store), nullptr, w, h);
        tapOn("playBtn");
        for (int i = 0; i < 240 && !(run() != nullptr && figures()["hiderTouchable"] == true);
             ++i) {
            harness->frames(1);
        }
        ASSERT_NE(run(), nullptr);
        ASSERT_EQ(figures()["hiderTouchable"], true);
        ASSERT_EQ(figures()["phase"], "waiting");
    }

    RunState* run() { return dynamic_cast<RunState*>(harness->engine().state()); }
    nlohmann::json figures() { return dump()["stateData"]; }

    /// A finger on the run's area, away from the pause button.
    Point inRun() {
        const float w = harness->engine().stage().stageWidth();
        const float h = harness->engine().stage().stageHeight();
        return {w * 0.3f, h * 0.5f};
    }
    void pressRun() {
        const Point p = inRun();
        harness->press(p.x, p.y);
    }
    /// The first touch, held.
    void launch() {
        pressRun();
        ASSERT_EQ(figures()["phase"], "flying");
    }

    void expectNothingMissing() {
        const auto d = dump();
        EXPECT_TRUE(d["missingAssets"].empty()) << d["missingAssets"];
    }
};

}  // namespace pf::test
