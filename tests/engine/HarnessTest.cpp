/*
 * Drives an engine in process through the harness: a small state counts presses and updates, and
 * the test reads those counts back from the harness's JSON dump.
 */
#include <gtest/gtest.h>

#include "engine/Harness.h"
#include "engine/Quad.h"

namespace pf {
namespace {

/// Counts the touches that reach it and its playing frames.
class TapState : public State {
  public:
    TapState() : State("TapState") {}
    void initialize() override {
        addChild(std::make_shared<Quad>(480.0f, 320.0f, Color{}));
        // Moved and Ended touches add nothing, so a tap counts once however many touches it
        // brings.
        touched.add([this](const Touch& t) { taps += t.phase == TouchPhase::Began ? 1 : 0; });
    }
    void update(double) override { ++updates; }
    void dump(nlohmann::json& out) const override {
        out["taps"] = taps;
        out["updates"] = updates;
    }
    int taps = 0;
    int updates = 0;
};

TEST(HarnessTest, DrivesTheEngineInProcessWithTapsFramesAndTime) {
    Harness h(PINKFLIGHT_ASSET_ROOT);
    ASSERT_TRUE(h.started());
    h.engine().setState(std::make_shared<TapState>());
    int fired = 0;
    h.engine().timers().after(500, [&] { ++fired; });
    h.tap(240, 160);
    h.tap(100, 100);
    // The timer was set before the taps, so these 500 ms are enough to bring it due, and it must
    // have fired exactly once.
    h.ms(500);
    const auto d = h.dump();
    EXPECT_EQ(d["state"], "TapState");
    EXPECT_EQ(d["stateData"]["taps"], 2);
    EXPECT_EQ(d["stateData"]["updates"], 32);  // two taps of one frame each, then 30 frames
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(std::filesystem::is_directory(h.storeDir()));
}

}  // namespace
}  // namespace pf
