#include <gtest/gtest.h>

#include <vector>

#include "engine/Frame.h"
#include "engine/MovieClip.h"

namespace pf {
namespace {

class MovieClipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            frames[i].width = 10.0f;
            ptrs.push_back(&frames[i]);
        }
    }
    Frame frames[4];
    std::vector<const Frame*> ptrs;
};

TEST_F(MovieClipTest, ALoopingClipStepsAtItsFrameRateAndWrapsAround) {
    MovieClip clip(ptrs, 10.0);  // 0.1 s a frame
    clip.advanceTime(0.05);
    EXPECT_EQ(clip.currentFrame(), 0u);
    clip.advanceTime(0.06);
    EXPECT_EQ(clip.currentFrame(), 1u);
    clip.advanceTime(0.3);
    EXPECT_EQ(clip.currentFrame(), 0u);  // 0.41 s: frames 1, 2, 3, then 0 again
    EXPECT_EQ(clip.frame(), &frames[0]);
}

TEST_F(MovieClipTest, AClipPlayedOnceCompletesOnceAfterItsLastFrameAndHoldsIt) {
    MovieClip clip(ptrs, 20.0);
    clip.loop = false;
    int completions = 0;
    clip.onComplete = [&] { ++completions; };
    for (int i = 0; i < 3; ++i) {
        clip.advanceTime(0.05);
    }
    EXPECT_EQ(clip.currentFrame(), 3u);
    EXPECT_EQ(completions, 0);  // the last frame still has its time to show
    clip.advanceTime(0.05);
    EXPECT_EQ(completions, 1);
    clip.advanceTime(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(clip.frame(), &frames[3]);
    EXPECT_TRUE(clip.complete());
    clip.stop();
    clip.play();
    clip.advanceTime(0.2);
    EXPECT_EQ(completions, 2);
}

TEST_F(MovieClipTest, BetweenItsStepsAClipShowsItsOwnFrameWhateverWasSetOnIt) {
    MovieClip clip(ptrs, 10.0);
    clip.advanceTime(0.15);  // on frame 1, halfway through
    ASSERT_EQ(clip.frame(), &frames[1]);
    // A picture set from outside lasts until the clip's next advance, as on every frame.
    clip.setFrame(&frames[3]);
    clip.advanceTime(0.01);
    EXPECT_EQ(clip.frame(), &frames[1]);
    // Frames given again in the same list, and a frame chosen by hand, show at once and
    // stay through the advances that do not step.
    // The picture set from outside is the one the clip showed before.
    std::vector<const Frame*> reversed(ptrs.rbegin(), ptrs.rend());
    clip.restart(reversed, 10.0);
    clip.setFrame(&frames[1]);
    clip.advanceTime(0.01);
    EXPECT_EQ(clip.frame(), &frames[3]);
    clip.setCurrentFrame(2);
    clip.setFrame(&frames[3]);
    clip.advanceTime(0.01);
    EXPECT_EQ(clip.frame(), &frames[1]);
    clip.advanceTime(0.1);
    EXPECT_EQ(clip.frame(), &frames[0]);
}

}  // namespace
}  // namespace pf
