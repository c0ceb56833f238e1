#include <gtest/gtest.h>

#include "app/PreviewState.h"
#include "engine/Harness.h"

namespace pf {
namespace {

TEST(HarnessTest, DrivesTheGameInProcessWithTapsFramesAndTime) {
    Harness h(PINKFLIGHT_ASSET_ROOT);
    ASSERT_TRUE(h.started());
    const auto loaded = h.engine().loadAssets();
    EXPECT_EQ(loaded.failures, 0);
    h.engine().setState(std::make_shared<PreviewState>());
    int fired = 0;
    h.engine().timers().after(500, [&] { ++fired; });
    h.tap(240, 160);
    h.tap(100, 100);
    h.ms(500);
    const auto d = h.dump();
    EXPECT_EQ(d["state"], "PreviewState");
    EXPECT_EQ(d["stateData"]["taps"], 2);
    EXPECT_EQ(d["frame"], 32);  // two taps of one frame each, then 30 frames
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(d["missingAssets"].empty());
    EXPECT_TRUE(std::filesystem::is_directory(h.storeDir()));
}

}  // namespace
}  // namespace pf
