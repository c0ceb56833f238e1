#include <gtest/gtest.h>

#include "engine/ScreenLimits.h"

namespace pf {
namespace {

TEST(ScreenLimitsTest, AFullScreenOfAnotherShapeShowsTheLargestAcceptedPictureInIt) {
    struct Case {
        int w, h, pictureW, pictureH;
    };
    const Case cases[] = {
        {1920, 1080, 1920, 1080},  // accepted: itself
        {5120, 1440, 3360, 1440},  // 32:9: cut to 21:9
        {1080, 1920, 1080, 810},   // portrait: cut to 4:3
        {1600, 1600, 1600, 1200},  // square
        {7680, 4320, 3840, 2160},  // 8K: scaled down to the largest side
        {200, 100, 200, 100},      // too small for any: left as it is
    };
    for (const Case& c : cases) {
        const SDL_Point p = ScreenLimits::fit(c.w, c.h);
        EXPECT_EQ(p.x, c.pictureW) << c.w << "x" << c.h;
        EXPECT_EQ(p.y, c.pictureH) << c.w << "x" << c.h;
        if (c.w >= ScreenLimits::kMinSide && c.h >= ScreenLimits::kMinSide) {
            EXPECT_TRUE(ScreenLimits::accepts(p.x, p.y)) << c.w << "x" << c.h;
        }
    }
}

}  // namespace
}  // namespace pf
