#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "RunFixture.h"
#include "progress/Missions.h"
#include "run/items/RocketCancer.h"

namespace pf::test {
namespace {

/// What the run shows: the rockets' pictures, the score bar's texts and the screen in the
/// hit's shake. Formations are held, so each test places what it needs.
class RunDisplayTest : public RunFixture {
  protected:
    void cellAtHero() {
        hitACell();
        ASSERT_EQ(figures()["phase"], "gameOver");
    }
};

TEST_F(RunDisplayTest, ARocketAndItsExplosionAreDrawnTenPointsRightOfTheBody) {
    flyHeld();
    run()->addRocketFormation(run()->rightEdge());
    harness->frames(1);
    ASSERT_FALSE(run()->rockets().empty());
    const RocketRecord& r = run()->rockets().front();
    auto pictureCentreOffset = [&r] {
        const Rect b = r.rocket->view->bounds();  // in the world's units
        return b.x + b.w / 2.0f - r.rocket->x;
    };
    EXPECT_NEAR(pictureCentreOffset(), 10.0f, 0.01f);
    // The hit turns the rocket into its explosion, drawn at the same place.
    const float heroY = figures()["hero"]["y"];
    r.rocket->setPosition({figures()["hero"]["x"].get<float>(), heroY});
    harness->frames(1);
    ASSERT_EQ(figures()["phase"], "gameOver");
    ASSERT_FALSE(run()->rockets().empty());
    EXPECT_NEAR(pictureCentreOffset(), 10.0f, 0.01f);
    expectNothingMissing();
}

TEST_F(RunDisplayTest, TheBalanceTextShowsARewardAtOnce) {
    // Exactly 1000 orbs buy the second life, which completes mission 2's stage: the reward
    // is the whole balance after the revive.
    flyHeld(1000.0);
    const auto stage = Missions::currentStage(1);
    UserDataManager::getInstance().missionsData["mission2Progress"] = stage.target - 1;
    cellAtHero();
    for (int i = 0; i < 200 && figures()["heart"]["listening"] != true; ++i) {
        harness->frames(1);
    }
    tapOn("life");
    harness->frames(1);
    const auto f = figures();
    EXPECT_EQ(f["balance"].get<double>(), stage.reward);
    EXPECT_EQ(f["boobsText"], std::to_string(stage.reward));
}

TEST_F(RunDisplayTest, TheBalanceTextShowsTheGamesPlayedRewardOfTheLaunch) {
    startRun();
    UserDataManager& record = UserDataManager::getInstance();
    record.boobsCollected = 37.0;
    const auto stage = Missions::currentStage(3);
    record.missionsData["mission4Progress"] = stage.target - 1;
    launch();
    harness->frames(1);
    EXPECT_EQ(figures()["boobsText"], std::to_string(37 + stage.reward));
}

TEST_F(RunDisplayTest, TheBalanceTextShowsAnyStoredBalanceInItsRoom) {
    struct Case {
        double balance;
        const char* text;
    };
    const Case cases[] = {
        {3890.7, "3890"},
        {123456789.0, "123456789"},
        {2.15e10, "21.5B"},
        {1e300, "1e300"},
    };
    for (const Case& c : cases) {
        startRun(nlohmann::json{{"boobsCollected", c.balance}});
        EXPECT_EQ(figures()["boobsText"], c.text) << c.balance;
        EXPECT_EQ(figures()["balance"].get<double>(), c.balance);  // the record keeps it
        TearDown();
        SetUp();
    }
}

TEST_F(RunDisplayTest, ANewRunShowsNoDistanceFromTheLastOne) {
    flyHeld();
    harness->frames(160);
    ASSERT_NE(figures()["distanceText"], "0 m");
    main->currentRun()->startNewGame();  // what replay calls
    EXPECT_EQ(figures()["distanceText"], "0 m");
    harness->frames(1);
    EXPECT_EQ(figures()["distanceText"], "0 m");
}

TEST_F(RunDisplayTest, TheShakeNeverShowsTheBlackBehindTheRun) {
    flyHeld();
    harness->frames(200);  // far enough that the strips have moved on
    cellAtHero();
    const auto dir = harness->storeDir() / "shots";
    std::filesystem::create_directories(dir);
    int shaken = 0;
    for (int frame = 1; frame < 30; ++frame) {
        const auto offset = figures()["screenOffset"];
        shaken += offset[0] != 0.0 || offset[1] != 0.0;
        const auto path = dir / ("shake" + std::to_string(frame) + ".png");
        ASSERT_TRUE(harness->screenshot(path));
        SDL_Surface* loaded = IMG_Load(path.string().c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(s, nullptr);
        // The screen's border, all four sides.
        int black = 0;
        auto at = [s](int x, int y) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            return p[0] == 0 && p[1] == 0 && p[2] == 0;
        };
        for (int x = 0; x < s->w; ++x) {
            black += at(x, 0) + at(x, s->h - 1);
        }
        for (int y = 0; y < s->h; ++y) {
            black += at(0, y) + at(s->w - 1, y);
        }
        SDL_FreeSurface(s);
        EXPECT_EQ(black, 0) << "frame " << frame << " of the shake, offset " << offset;
        harness->frames(1);
    }
    EXPECT_GT(shaken, 20);
}

}  // namespace
}  // namespace pf::test
