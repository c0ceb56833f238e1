#include <gtest/gtest.h>

#include <cmath>

#include "RunFixture.h"
#include "run/Distance.h"

namespace pf::test {
namespace {

/// A hit at a given speed and height, and where the hero comes to rest.
class TumbleTest : public RunFixture {
  protected:
    /// Flies at `speed` with the finger held (up at the ceiling) or not (down on the floor),
    /// then runs into a cell.
    void hitAt(int speed, bool high, int w, int h) {
        startRun(nullptr, w, h);
        run()->holdFormations(true);
        launch();
        if (!high) {
            harness->release();
        }
        harness->frames(90);
        run()->setHeroSpeed(speed);
        harness->frames(60);  // the camera settles at the new speed
        hitACell();
        harness->release();
        ASSERT_EQ(figures()["phase"], "gameOver");
    }
};

/// Where the hero lies a moment before the fight and when the fight takes the distance.
struct Case {
    int speed;
    bool high;
    int w, h;
};

TEST_F(TumbleTest, AtAnySpeedTheHeroComesToRestOnTheFloorInsideTheStoppedView) {
    const Case cases[] = {
        {200, false, 960, 640}, {645, false, 960, 640},   {1000, false, 960, 640},
        {1000, true, 960, 640}, {1000, true, 2048, 1536},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.speed << (c.high ? " high " : " low ") << c.w << "x" << c.h);
        hitAt(c.speed, c.high, c.w, c.h);
        if (HasFatalFailure()) {
            return;
        }
        harness->ms(2500);
        const auto rest = figures();
        const float x = rest["hero"]["x"].get<float>();
        const float y = rest["hero"]["y"].get<float>();
        const float L = rest["cameraLeft"].get<float>();
        const float V = rest["visibleWidth"].get<float>();
        EXPECT_LE(x + 23.5f, L + V);
        EXPECT_GE(x - 23.5f, L);
        // On the floor, whose top is at y 310, the box lying on one of its sides.
        EXPECT_NEAR(y, 310.0f - 20.5f, 3.0f);
        // The fight reads the distance from where the hero rests.
        log.clear();
        for (int i = 0; i < 180 && rest["phase"] != "fight" && figures()["phase"] != "fight"; ++i) {
            harness->frames(1);
        }
        EXPECT_FLOAT_EQ(figures()["hero"]["x"].get<float>(), x);
        char prefix[96];
        std::snprintf(prefix, sizeof prefix, "submitScore( %.15g, ", Distance::metres(x) * 100.0);
        bool submitted = false;
        for (const auto& l : log) {
            submitted = submitted || l.rfind(prefix, 0) == 0;
        }
        EXPECT_TRUE(submitted) << prefix;
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace pf::test

namespace pf::test {
namespace {

TEST_F(TumbleTest, AHeroHeldAgainstTheCeilingSpinsAsOneFlyingUp) {
    // Pressed against the ceiling the body has no vertical speed left after the step; the
    // finger still lifts it, so it tumbles as a hero flying up does.
    startRun();
    run()->holdFormations(true);
    launch();
    harness->frames(150);
    ASSERT_LT(figures()["hero"]["y"].get<float>(), 30.0f);
    hitACell();
    ASSERT_EQ(figures()["phase"], "gameOver");
    harness->frames(1);
    EXPECT_LT(figures()["heroAngularVelocity"].get<float>(), 0.0f);
}

}  // namespace
}  // namespace pf::test
