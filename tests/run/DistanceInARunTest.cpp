#include <gtest/gtest.h>

#include <string>

#include "RunFixture.h"
#include "run/Distance.h"

namespace pf::test {
namespace {

using DistanceInARun = RunFixture;

TEST_F(DistanceInARun, TheTextFollowsTheHeroOnTheCycleFramesOnly) {
    startRun();
    EXPECT_EQ(figures()["distanceText"], "0 m");
    launch();
    harness->release();
    harness->frames(10);  // frame 10: the hero is still left of x = 0
    EXPECT_EQ(figures()["distanceText"], "0 m");
    // Frames 120 and 600 of the flight, multiples of 40: the frame's update follows its
    // physics step, so the text reads where the hero is at the end of the frame.
    for (const int frames : {110, 480}) {
        harness->frames(frames);
        const auto f = figures();
        EXPECT_EQ(f["distanceText"],
                  Distance::text(Distance::metres(f["hero"]["x"].get<double>())));
        EXPECT_NE(f["distanceText"], "0 m");
    }
    const auto f = figures();
    const std::string shown = f["distanceText"];
    harness->frames(5);  // frame 5 of the next cycle writes nothing
    EXPECT_EQ(figures()["distanceText"], shown);
    expectNothingMissing();
}

}  // namespace
}  // namespace pf::test
