#include <gtest/gtest.h>

#include <algorithm>

#include "RunFixture.h"
#include "run/FormationPlan.h"

namespace pf::test {
namespace {

/// From the home screen through a flight, a hit, the fight and the game-over popup to a replay.
class WholeRunTest : public RunFixture {
  protected:
    bool fightTakesTaps() {
        const auto f = figures();
        return f.contains("fight") && f["fight"]["state"] == "waiting";
    }
    void tapTheCell() { tapOn("hitArea"); }
};

TEST_F(WholeRunTest, AHitLeadsThroughTheFightAndTheGameOverPopupToAReplay) {
    startRun();
    run()->holdFormations(true);
    launch();
    harness->frames(30);
    hitACell();
    ASSERT_EQ(figures()["phase"], "gameOver");
    for (int i = 0; i < 600 && !fightTakesTaps(); ++i) {
        harness->frames(1);
    }
    ASSERT_TRUE(fightTakesTaps()) << figures().value("fight", nlohmann::json());
    EXPECT_FLOAT_EQ(dump()["stateData"]["fight"].value("alpha", 1.0f), 1.0f);

    for (int i = 0; i < 5; ++i) {
        tapTheCell();
        harness->ms(300);
    }
    EXPECT_EQ(figures()["fight"]["hits"], 5);
    harness->ms(11000);  // the countdown runs out; the fight waits for its last blow
    EXPECT_EQ(figures()["fight"]["timerText"], "00:00");
    EXPECT_TRUE(dump()["popupsOnStage"].empty());
    tapTheCell();
    harness->ms(1300);
    auto d = dump();
    EXPECT_EQ(d["popupsOnStage"], nlohmann::json::array({"gamePausedPopup"}));
    EXPECT_EQ(d["gamePausedPopup"]["mode"], "gameOver");
    EXPECT_TRUE(logged("submitScore( 6, pinkflight_fight )"));
    EXPECT_TRUE(UserDataManager::getInstance().localStore().has("missionsData"));  // saved

    harness->ms(400);
    tapOn("gamePausedBtn2");  // replay
    // The run fades out and the next one fades in: the screen holds the solid hider colour
    // only for the few frames between the fade's end and the new run's start.
    int solidFrames = 0;
    int longestSolid = 0;
    for (int i = 0; i < 72; ++i) {
        harness->frames(1);
        const float alpha = figures()["hiderAlpha"];
        solidFrames = alpha > 0.999f ? solidFrames + 1 : 0;
        longestSolid = std::max(longestSolid, solidFrames);
    }
    EXPECT_LE(longestSolid, 4);
    EXPECT_NEAR(figures()["hiderAlpha"].get<float>(), 0.7f, 1e-4f);
    d = dump();
    EXPECT_EQ(d["state"], "GameplayState");
    EXPECT_EQ(d["stateData"]["phase"], "waiting");
    EXPECT_FALSE(d["stateData"].contains("fight"));
    EXPECT_TRUE(d["popupsOnStage"].empty());
    expectNothingMissing();
}

}  // namespace
}  // namespace pf::test
