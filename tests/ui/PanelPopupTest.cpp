/*
 * Checks the behaviour that a popup gets from its PanelPopup base, using a minimal subclass with
 * one button. The fixture loads the assets, points the shared Assets globals at a 480 x 320 screen
 * and replaces the log sink, so clicks and warnings can be counted from log lines. Each test shows
 * a popup, steps the harness clock where the slide matters, and then reads the dumped JSON state
 * or the collected log lines.
 */
#include "ui/PanelPopup.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Harness.h"
#include "engine/Log.h"

namespace pf {
namespace {

using nlohmann::json;

/// The smallest popup on the base: a "popupBg" panel, stretched as asked, with one button.
class TestPanel : public PanelPopup {
  public:
    TestPanel(Engine& engine, float width, float height)
        : PanelPopup(engine, {.name = "TestPanel",
                              .logTag = "TEST PANEL",
                              .background = "popupBg",
                              .dimAlpha = 0.5f,
                              .width = width,
                              .height = height}) {
        AssetRegistry& assets = engine.assets();
        button =
            std::make_shared<Button>(&assets.frame("popupOkBtn"), &assets.frame("popupOkBtnDown"));
        button->x = 10.0f;
        button->y = 10.0f;
        // `action` is still empty at this point. The click test assigns it after construction and
        // expects the press to run it, so the button must end up using the member's later value.
        addPanelButton(button, action);
        panel().addChild(button);
    }
    void show(float availableHT) { slideIn(beginShowing(availableHT)); }

    std::function<void()> action;
    std::shared_ptr<Button> button;

  private:
    void dumpContents(json& out) const override {
        out["button"] = dumpButton(*button, "popupOkBtn");
    }
};

/// A harness with the generated assets on a 480 x 320 screen, and the log read for clicks:
/// "btnClick" is not registered here, so every attempt to play it leaves a line naming it.
class PanelPopupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Assets::realBaseWidth = 480.0f;
        Assets::realBaseHeight = 320.0f;
        ASSERT_TRUE(h.started());
        ASSERT_EQ(h.engine().loadAssets().failures, 0);
        Assets::assets = &h.engine().assets();
        // Installed after the assets load, so lines logged during loading are not counted. The
        // lambda captures this fixture, which is why TearDown must put the previous sink back
        // before the fixture is destroyed.
        _previousSink = Log::setSink([this](LogLevel level, const std::string& line) {
            if (line.find("\"btnClick\"") != std::string::npos) {
                // A click line is counted here and kept out of `warnings`, so a test can expect an
                // exact number of other warnings.
                ++clicks;
            } else if (level != LogLevel::Info) {
                warnings.push_back(line);
            }
        });
    }
    void TearDown() override {
        Log::setSink(_previousSink);
        Assets::assets = nullptr;
    }

    static json state(const TestPanel& p) {
        json j;
        p.dump(j);
        return j;
    }

    Harness h{PINKFLIGHT_ASSET_ROOT};
    int clicks = 0;
    std::vector<std::string> warnings;

  private:
    Log::Sink _previousSink;
};

TEST_F(PanelPopupTest, AStretchedBackgroundIsThePanelsSizeForParkingAndCentring) {
    // "popupBg" is 360 x 210; the band is 270, so y = nearest to (135 - height / 2).
    ASSERT_FLOAT_EQ(h.engine().assets().frame("popupBg").width, 360.0f);
    ASSERT_FLOAT_EQ(h.engine().assets().frame("popupBg").height, 210.0f);
    struct Case {
        float width;  ///< 0: the picture's
        float height;
        float parkedY;
        float shownX;
        float shownY;
    };
    // Parked y is minus the height less 5: 210 gives -215 and 280 gives -285. Shown x is half the
    // width left over: (480 - 440) / 2 = 20.
    const Case cases[] = {
        {0.0f, 0.0f, -215.0f, 60.0f, 30.0f},
        {440.0f, 0.0f, -215.0f, 20.0f, 30.0f},
        {0.0f, 280.0f, -285.0f, 60.0f, -5.0f},
        {400.0f, 301.0f, -306.0f, 40.0f, -15.0f},  // -15.5 rounds upward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto p = std::make_shared<TestPanel>(h.engine(), c.width, c.height);
        EXPECT_FLOAT_EQ(state(*p)["panelY"].get<float>(), c.parkedY);
        p->show(270.0f);
        // Long enough for the slide to finish, so the position is final and the button is enabled.
        h.ms(400);
        const json s = state(*p);
        EXPECT_FLOAT_EQ(s["panelX"].get<float>(), c.shownX);
        EXPECT_FLOAT_EQ(s["panelY"].get<float>(), c.shownY);
        EXPECT_FLOAT_EQ(s["dimAlpha"].get<float>(), 0.5f);
        EXPECT_EQ(s["button"]["enabled"], true);
        p->hidePopup();
        h.ms(400);
        EXPECT_FLOAT_EQ(state(*p)["panelY"].get<float>(), c.parkedY);
    }
}

TEST_F(PanelPopupTest, APressClicksBeforeItsActionRuns) {
    auto p = std::make_shared<TestPanel>(h.engine(), 0.0f, 0.0f);
    std::vector<int> clicksSeen;
    // Records the click count at the moment the action runs. The expected {1} therefore proves two
    // things: the action ran once, and the click came first, since the opposite order would record
    // 0.
    p->action = [&] { clicksSeen.push_back(clicks); };
    p->show(270.0f);
    h.ms(400);
    const json s = state(*p);
    // The button's dumped size is added to the panel's position and the button's offset of 10 to
    // reach its centre in stage coordinates.
    const float x = s["panelX"].get<float>() + 10.0f + s["button"]["width"].get<float>() / 2.0f;
    const float y = s["panelY"].get<float>() + 10.0f + s["button"]["height"].get<float>() / 2.0f;
    h.press(x, y);
    h.release();
    EXPECT_EQ(clicksSeen, std::vector<int>{1});
}

TEST_F(PanelPopupTest, AnUnusableBandIsLoggedOnceUnderThePopupsOwnName) {
    auto p = std::make_shared<TestPanel>(h.engine(), 0.0f, 0.0f);
    p->show(std::numeric_limits<float>::quiet_NaN());
    ASSERT_EQ(warnings.size(), 1u);
    // Searching backwards from position 0 can match only at the start of the line, so the log tag
    // has to come first.
    EXPECT_EQ(warnings[0].rfind("TEST PANEL: unusable available height", 0), 0u) << warnings[0];
}

}  // namespace
}  // namespace pf
