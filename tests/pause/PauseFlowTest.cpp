#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <SDL.h>

#include <fstream>
#include <vector>

#include "../run/RunFixture.h"
#include "ui/GamePausedPopup.h"

namespace pf::test {
namespace {

/// The pause of a flying run as the player meets it: the back key, leaving the app and
/// coming back, the panel's buttons and the popups it opens.
class PauseFlowTest : public RunFixture {
  protected:
    void flyThenPause() {
        startRun();
        launch();
        harness->frames(30);
        harness->backKey();
        harness->ms(400);  // the panel has slid in
        ASSERT_EQ(dump()["popupsOnStage"], nlohmann::json::array({"gamePausedPopup"}));
    }
    nlohmann::json popups() { return dump()["popupsOnStage"]; }
    /// Names of the stage's children, back to front.
    std::vector<std::string> onStage() {
        std::vector<std::string> names;
        const auto d = dump();
        for (const auto& c : d["children"]) {
            names.push_back(c["name"]);
        }
        return names;
    }
    /// The whole output as drawn now, one RGBA word a pixel.
    std::vector<Uint32> drawn() {
        Engine& engine = harness->engine();
        engine.render();
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(engine.renderer(), &w, &h);
        std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        SDL_RenderReadPixels(engine.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             w * 4);
        return pixels;
    }
};

TEST_F(PauseFlowTest, APauseDuringTheFadeToHomeShowsNothingAndItsButtonsReachNoRun) {
    // Back and leaving the app are both pause requests; either one during the fade.
    for (const bool viaBackKey : {true, false}) {
        SCOPED_TRACE(viaBackKey ? "back key" : "deactivate");
        flyThenPause();
        const Point home = centreOf("gamePausedBtn1");
        harness->tap(home.x, home.y);
        harness->ms(200);  // the run fades out for 0.6 s
        if (viaBackKey) {
            harness->backKey();
        } else {
            harness->deactivate();
            harness->frames(1);
            harness->activate();
        }
        harness->frames(1);
        EXPECT_FALSE(main->gamePausedPopup->isShowing()) << "the panel came back in the fade";
        harness->ms(800);
        ASSERT_EQ(dump()["state"], "HomePageState");
        EXPECT_TRUE(popups().empty()) << popups();
        // Whatever the panel was last given must not reach the run that is gone.
        if (main->gamePausedPopup->isOpen()) {
            const Point p = centreOf("gamePausedBtn1");
            harness->tap(p.x, p.y);
            harness->ms(1000);
        }
        EXPECT_EQ(dump()["state"], "HomePageState");
        TearDown();
        SetUp();
    }
}

TEST_F(PauseFlowTest, HomeFromThePauseKeepsTheRunsOrbsOnDiskBeforeTheRunFades) {
    flyThenPause();
    UserDataManager& record = UserDataManager::getInstance();
    record.boobsCollected += 57.0;  // earned in this run, not yet saved
    const double balance = record.boobsCollected;
    const Point home = centreOf("gamePausedBtn1");
    harness->tap(home.x, home.y);
    harness->frames(1);
    ASSERT_EQ(dump()["state"], "GameplayState");  // still fading out
    std::ifstream in(storeFile());
    const auto stored = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.value("boobsCollected", -1.0), balance);
}

TEST_F(PauseFlowTest, ResumeAfterTheRunIsGoneDoesNothing) {
    flyThenPause();
    const Point resume = centreOf("gamePausedBtn2");
    harness->tap(resume.x, resume.y);  // the run resumes 600 ms later...
    main->showHomePage();              // ...but it is left before that
    harness->ms(1000);
    EXPECT_EQ(dump()["state"], "HomePageState");
    EXPECT_EQ(dump()["playing"], false) << "a resume reached the home screen";
}

TEST_F(PauseFlowTest, TheMissionsPopupStaysAboveThePausePanelAndNoRunResumesUnderIt) {
    flyThenPause();
    const Point row = centreOf("mission1Row");
    harness->tap(row.x, row.y);
    harness->ms(400);
    ASSERT_EQ(popups(), nlohmann::json::array({"gamePausedPopup", "missionsPopup"}));
    auto front = [this] {
        const auto names = onStage();
        return names.empty() ? std::string() : names.back();
    };
    ASSERT_EQ(front(), "MissionsPopup");
    // Leaving the app and coming back asks for the pause again.
    harness->deactivate();
    harness->frames(1);
    harness->activate();
    harness->ms(500);
    EXPECT_EQ(front(), "MissionsPopup");
    EXPECT_EQ(dump()["playing"], false);
    // The back key closes the missions popup first; the run stays paused under its panel.
    harness->backKey();
    harness->ms(500);
    EXPECT_EQ(popups(), nlohmann::json::array({"gamePausedPopup"}));
    EXPECT_EQ(dump()["playing"], false);
    const Point resume = centreOf("gamePausedBtn2");
    harness->tap(resume.x, resume.y);
    harness->ms(700);
    EXPECT_EQ(dump()["playing"], true);
    EXPECT_TRUE(popups().empty()) << popups();
    EXPECT_EQ(figures()["phase"], "flying");
}

TEST_F(PauseFlowTest, NothingOfThePausePanelShowsAroundTheMissionsPopupOverIt) {
    flyThenPause();
    const Point row = centreOf("mission1Row");
    harness->tap(row.x, row.y);
    harness->ms(600);  // the missions popup has slid in
    const std::vector<Uint32> withPanel = drawn();
    main->gamePausedPopup->visible = false;
    const std::vector<Uint32> withoutPanel = drawn();
    main->gamePausedPopup->visible = true;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < withPanel.size(); ++i) {
        differing += withPanel[i] != withoutPanel[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << "pixels of the pause panel show under the missions popup";

    // Closed, the missions popup gives the panel back whole, its buttons working.
    harness->backKey();
    harness->ms(500);
    EXPECT_EQ(dump()["gamePausedPopup"]["alpha"], 1.0);
    const Point resume = centreOf("gamePausedBtn2");
    harness->tap(resume.x, resume.y);
    harness->ms(700);
    EXPECT_EQ(dump()["playing"], true);
}

}  // namespace
}  // namespace pf::test
