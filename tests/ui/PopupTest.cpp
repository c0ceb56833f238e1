#include "ui/Popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/Harness.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/TextField.h"

namespace pf {
namespace {

using nlohmann::json;

/// A harness with the generated assets, one popup, and the log read for clicks: "btnClick"
/// is not registered here, so every attempt to play it leaves one warning naming it.
class PopupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Assets::realBaseWidth = 480.0f;
        Assets::realBaseHeight = 320.0f;
        ASSERT_TRUE(h.started());
        ASSERT_EQ(h.engine().loadAssets().failures, 0);
        Assets::assets = &h.engine().assets();
        _previousSink = Log::setSink([this](LogLevel level, const std::string& line) {
            if (line.find("\"btnClick\"") != std::string::npos) {
                ++clicks;
            }
            if (level != LogLevel::Info) {
                warnings.push_back(line);
            }
        });
        popup = std::make_shared<Popup>(h.engine());
        panelW = frame("popupBg").width;
        panelH = frame("popupBg").height;
        barW = frame("popupTitleBg").width;
        barH = frame("popupTitleBg").height;
        barX = std::floor(panelW / 2.0f - barW / 2.0f + 0.5f);
        buttonsY = 17.0f + barH + 104.0f;
    }
    void TearDown() override {
        EXPECT_TRUE(h.engine().assets().missingNames().empty());
        Log::setSink(_previousSink);
        Assets::assets = nullptr;
    }

    const Frame& frame(const std::string& name) { return h.engine().assets().frame(name); }
    json state() const {
        json j;
        popup->dump(j);
        return j;
    }
    /// Shows a confirmation with both buttons and waits until it has slid in.
    void showBoth(std::function<void()> f1, std::function<void()> f2 = nullptr) {
        popup->showPopup(-1, "UNLOCK SKIN", "DO YOU WANT TO UNLOCK THIS SKIN?", "popupOkBtn",
                         "cancelBtn", std::move(f1), std::move(f2));
        h.ms(400);
    }
    /// Stage point at the centre of a button where the panel is now.
    Point buttonCentre(const char* which) const {
        const json s = state();
        const json& b = s[which];
        const float w = b["width"].get<float>();
        return Point{
            s["panelX"].get<float>() + b["x"].get<float>() + w / 2.0f,
            s["panelY"].get<float>() + b["y"].get<float>() + b["height"].get<float>() / 2.0f};
    }
    /// Down and up at one point with no frame between, so the panel cannot move away.
    void pressAt(Point p) {
        h.press(p.x, p.y);
        h.release();
    }

    Harness h{PINKFLIGHT_ASSET_ROOT};
    std::shared_ptr<Popup> popup;
    int clicks = 0;
    std::vector<std::string> warnings;
    float panelW = 0.0f;
    float panelH = 0.0f;
    float barW = 0.0f;
    float barH = 0.0f;
    float barX = 0.0f;
    float buttonsY = 0.0f;

  private:
    Log::Sink _previousSink;
};

TEST_F(PopupTest, ButtonsSitOnTheBarEdgesOrAloneInTheMiddle) {
    struct Case {
        const char* btn1;
        const char* btn2;
        bool show1;
        bool show2;
        float x1;  ///< expected left edges (ignored for a hidden button)
        float x2;
    };
    const float btnW = frame("popupOkBtn").width;
    const float cancelW = frame("cancelBtn").width;
    const float centred1 = std::floor(panelW / 2.0f) - std::floor(btnW / 2.0f);
    const float centred2 = std::floor(panelW / 2.0f) - std::floor(cancelW / 2.0f);
    const Case cases[] = {
        {"popupOkBtn", "cancelBtn", true, true, barX, barX + barW - cancelW},
        {"popupOkBtn", "", true, false, centred1, 0.0f},
        {"", "cancelBtn", false, true, 0.0f, centred2},
        {"", "", false, false, 0.0f, 0.0f},
        // After a single centred button, two buttons go back to the bar's edges.
        {"popupOkBtn", "cancelBtn", true, true, barX, barX + barW - cancelW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("btn1 '") + c.btn1 + "' btn2 '" + c.btn2 + "'");
        popup->showPopup(-1, "TITLE", "TEXT", c.btn1, c.btn2);
        h.ms(400);
        const json s = state();
        EXPECT_EQ(s["btn1"]["visible"], c.show1);
        EXPECT_EQ(s["btn2"]["visible"], c.show2);
        if (c.show1) {
            EXPECT_FLOAT_EQ(s["btn1"]["x"].get<float>(), c.x1);
            EXPECT_FLOAT_EQ(s["btn1"]["y"].get<float>(), buttonsY);
        }
        if (c.show2) {
            EXPECT_FLOAT_EQ(s["btn2"]["x"].get<float>(), c.x2);
            EXPECT_FLOAT_EQ(s["btn2"]["y"].get<float>(), buttonsY);
        }
        popup->hidePopup();
        h.ms(400);
    }
    // The single button really is centred in the panel, not merely placed at x.
    EXPECT_NEAR(centred2 + cancelW / 2.0f, panelW / 2.0f, 1.0f);
}

TEST_F(PopupTest, AButtonShowsTheGivenPictureAndItsDownPictureWhileHeld) {
    showBoth(nullptr);
    const Point p = buttonCentre("btn2");
    auto* button = dynamic_cast<Button*>(h.engine().stage().hitTest(p));
    ASSERT_NE(button, nullptr);
    auto* image = dynamic_cast<Image*>(button->childAt(0).get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->frame()->name, "cancelBtn");
    h.press(p.x, p.y);
    EXPECT_EQ(image->frame()->name, "cancelBtnDown");
    h.release();
    EXPECT_EQ(image->frame()->name, "cancelBtn");
}

TEST_F(PopupTest, AnEmptyTitleHidesTheBarAndTheMessageEndsOnTheSameLine) {
    struct Case {
        const char* title;
        bool bar;
    };
    // Twice over, so each form also follows the other.
    const Case cases[] = {
        {"", false}, {"FIGHT AGAINST CANCER", true}, {"", false}, {"UNLOCK MUSIC", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("title '") + c.title + "'");
        popup->showPopup(-1, c.title, "SOME WORDS", "popupOkBtn");
        const json s = state();
        EXPECT_EQ(s["titleVisible"], c.bar);
        EXPECT_EQ(s["title"], c.title);
        const float expectedY = c.bar ? 17.0f + barH : 17.0f;
        EXPECT_FLOAT_EQ(s["textY"].get<float>(), expectedY);
        EXPECT_FLOAT_EQ(s["textY"].get<float>() + s["textHeight"].get<float>(), buttonsY);
        h.ms(400);
        popup->hidePopup();
        h.ms(400);
    }
}

/// The message's text field: the one whose text is `text`, anywhere under `c`.
const TextField* findText(const Container& c, const std::string& text) {
    for (std::size_t i = 0; i < c.numChildren(); ++i) {
        const DisplayObject* child = c.childAt(i).get();
        if (const auto* tf = dynamic_cast<const TextField*>(child); tf && tf->text() == text) {
            return tf;
        }
        if (const auto* inner = dynamic_cast<const Container*>(child)) {
            if (const TextField* found = findText(*inner, text)) {
                return found;
            }
        }
    }
    return nullptr;
}

/// The narrowest line's width over the widest's. Glyphs come line by line, left to right, so
/// a line ends where the next glyph lies to the left of the one before.
float evenness(const TextLayout& l) {
    std::vector<float> widths;
    float left = 0.0f;
    float right = 0.0f;
    for (std::size_t i = 0; i < l.glyphs.size(); ++i) {
        const Rect& box = l.glyphs[i].box;
        if (i == 0 || box.x < l.glyphs[i - 1].box.x) {
            if (i != 0) {
                widths.push_back(right - left);
            }
            left = box.x;
        }
        right = box.right();
    }
    widths.push_back(right - left);
    const auto [narrow, wide] = std::minmax_element(widths.begin(), widths.end());
    return *wide > 0.0f ? *narrow / *wide : 1.0f;
}

TEST_F(PopupTest, AWrappedMessageKeepsItsLinesAndEndsOnAFullLastLine) {
    // At the full width of the bar its last line holds only "THE FIGHT".
    const std::string message = "EVERY ORB YOU COLLECT IN THE GAME JOINS THE FIGHT";
    popup->showPopup(-1, "", message, "popupOkBtn");
    const TextField* shown = findText(*popup, message);
    ASSERT_NE(shown, nullptr);
    // The same words in the full width of the bar, as they were laid out before.
    TextField full(barW, shown->boxHeight(), message, shown->font(), shown->fontSize());
    full.setAlign(shown->hAlign(), shown->vAlign());
    ASSERT_GE(full.layout().lineCount, 2);
    EXPECT_EQ(shown->layout().lineCount, full.layout().lineCount);
    EXPECT_LT(evenness(full.layout()), 0.5f) << "the full width no longer leaves an orphan";
    EXPECT_GE(evenness(shown->layout()), 0.6f);
    // Still centred under the bar.
    EXPECT_NEAR(shown->x + shown->boxWidth() / 2.0f, barX + barW / 2.0f, 1.0f);

    // A message of one line keeps the whole width.
    popup->showPopup(-1, "", "SOME WORDS", "popupOkBtn");
    const TextField* one = findText(*popup, "SOME WORDS");
    ASSERT_NE(one, nullptr);
    EXPECT_FLOAT_EQ(one->boxWidth(), barW);
}

TEST_F(PopupTest, ThePanelIsCentredInTheAvailableBand) {
    // The figures below are worked out for the generated 360 x 210 panel: x = whole part
    // of the screen's half less 180, y = nearest to (band / 2 - 105), halves upward.
    ASSERT_FLOAT_EQ(panelW, 360.0f);
    ASSERT_FLOAT_EQ(panelH, 210.0f);
    struct Case {
        float screenW;
        float screenH;
        float availableHT;
        float panelX;
        float panelY;
    };
    const Case cases[] = {
        {480.0f, 320.0f, -1.0f, 60.0f, 30.0f},    // the screen height less 50: 270
        {480.0f, 375.0f, -1.0f, 60.0f, 58.0f},    // 325 / 2 - 105 = 57.5 rounds upward
        {533.0f, 320.0f, 301.0f, 86.0f, 46.0f},   // 266.5 keeps its whole part; 45.5 goes up
        {568.0f, 320.0f, 320.0f, 104.0f, 55.0f},  // a band with no banner below it
        {480.0f, 320.0f, 199.0f, 60.0f, -5.0f},   // lower than the panel: -5.5 rounds up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("screen " + std::to_string(c.screenW) + "x" + std::to_string(c.screenH) +
                     " band " + std::to_string(c.availableHT));
        Assets::realBaseWidth = c.screenW;
        Assets::realBaseHeight = c.screenH;
        auto p = std::make_shared<Popup>(h.engine());
        p->showPopup(c.availableHT, "T", "D", "popupOkBtn");
        h.ms(400);
        json s;
        p->dump(s);
        EXPECT_FLOAT_EQ(s["panelY"].get<float>(), c.panelY);
        EXPECT_FLOAT_EQ(s["panelX"].get<float>(), c.panelX);
        EXPECT_FLOAT_EQ(s["panelAlpha"].get<float>(), 1.0f);
        p->hidePopup();
        h.ms(400);
        EXPECT_FALSE(p->isOpen());
    }
}

TEST_F(PopupTest, AnUnusableBandFallsBackToTheDefaultWithALogLine) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(), 0.0f, -80.0f};
    ASSERT_FLOAT_EQ(panelH, 210.0f);
    const float expected = 30.0f;  // centred in 320 - 50: 135 - 105
    for (const float band : bad) {
        SCOPED_TRACE(band);
        warnings.clear();
        popup->showPopup(band, "T", "D", "popupOkBtn");
        h.ms(400);
        EXPECT_FLOAT_EQ(state()["panelY"].get<float>(), expected);
        EXPECT_EQ(warnings.size(), 1u);
        popup->hidePopup();
        h.ms(400);
    }
}

TEST_F(PopupTest, PressesWhileSlidingDoNothingAndPlayNoClick) {
    int calls = 0;
    popup->showPopup(
        -1, "T", "D", "popupOkBtn", "cancelBtn", [&] { ++calls; }, [&] { ++calls; });
    h.ms(100);
    EXPECT_EQ(state()["btn1"]["enabled"], false);
    pressAt(buttonCentre("btn1"));
    pressAt(buttonCentre("btn2"));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(clicks, 0);

    h.ms(300);  // the slide-in has ended
    EXPECT_EQ(state()["btn1"]["enabled"], true);
    EXPECT_EQ(state()["btn2"]["enabled"], true);
    pressAt(buttonCentre("btn1"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clicks, 1);

    popup->hidePopup();
    EXPECT_EQ(state()["btn1"]["enabled"], false);
    h.ms(100);
    pressAt(buttonCentre("btn1"));
    pressAt(buttonCentre("btn2"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupTest, AHideDuringTheSlideInKeepsTheButtonsDisabled) {
    int calls = 0;
    popup->showPopup(-1, "T", "D", "popupOkBtn", "", [&] { ++calls; });
    h.ms(100);
    popup->hidePopup(false);  // keeps the popup on the stage, so its buttons stay hittable
    h.ms(600);                // well past the end the slide-in would have had
    EXPECT_EQ(state()["btn1"]["enabled"], false);
    pressAt(buttonCentre("btn1"));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PopupTest, EachPressRunsItsOwnButtonsCallbackOnce) {
    int ok = 0;
    int cancel = 0;
    showBoth([&] { ++ok; }, [&] { ++cancel; });
    pressAt(buttonCentre("btn1"));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
    pressAt(buttonCentre("btn1"));  // the callback did not hide the popup
    EXPECT_EQ(ok, 2);
    pressAt(buttonCentre("btn2"));
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(popup->isOpen());
}

TEST_F(PopupTest, ANewShowingReplacesTheCallbacksAndNoneStillClicks) {
    int first = 0;
    int second = 0;
    showBoth([&] { ++first; }, [&] { ++first; });
    popup->hidePopup();
    h.ms(400);
    showBoth([&] { ++second; });  // no function for button 2
    pressAt(buttonCentre("btn1"));
    pressAt(buttonCentre("btn2"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PopupTest, ACallbackMayShowTheNextMessageInItsPlace) {
    std::string seen;
    int second = 0;
    const std::string word = "a word long enough to live on the heap, not in the string";
    showBoth([this, word, &seen, &second] {
        popup->showPopup(-1, "SIGN IN", "NEXT", "popupOkBtn", "", [&second] { ++second; });
        seen = word;  // the running callback's own state must survive being replaced
    });
    pressAt(buttonCentre("btn1"));
    EXPECT_EQ(seen, word);
    EXPECT_EQ(state()["btn1"]["enabled"], false);  // the new showing slides in first
    h.ms(400);
    pressAt(buttonCentre("btn1"));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(state()["title"], "SIGN IN");
}

TEST_F(PopupTest, ACallbackThatHidesThePopupChainsItsNextStepOnTheReturnedTime) {
    bool leftInTime = false;
    int steps = 0;
    showBoth(nullptr, [&] {
        const double t = popup->hidePopup();
        EXPECT_DOUBLE_EQ(t, 0.4);
        h.engine().timers().after(t * 1000.0, [&] {
            ++steps;
            leftInTime = !popup->isOpen();
        });
    });
    pressAt(buttonCentre("btn2"));
    EXPECT_TRUE(popup->isOpen());  // it slides out first
    EXPECT_TRUE(state()["cached"].get<bool>());
    h.ms(300);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(steps, 0);
    h.ms(120);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(leftInTime);
    const json s = state();
    EXPECT_EQ(s["open"], false);
    EXPECT_EQ(s["dimVisible"], false);
    EXPECT_FLOAT_EQ(s["panelY"].get<float>(), -panelH - 5.0f);
    EXPECT_FALSE(h.engine().stage().contains(popup.get()));
}

TEST_F(PopupTest, ThePanelIsOnePictureOnlyWhileItSlides) {
    EXPECT_FALSE(state()["cached"].get<bool>());
    popup->showPopup(-1, "T", "D", "popupOkBtn");
    h.frames(3);
    EXPECT_TRUE(state()["cached"].get<bool>());
    h.ms(400);
    EXPECT_FALSE(state()["cached"].get<bool>());
    popup->hidePopup();
    h.frames(3);
    EXPECT_TRUE(state()["cached"].get<bool>());
    h.ms(400);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(state()["cached"].get<bool>()) << "away, it keeps a picture of its slide";
}

TEST_F(PopupTest, KeepingTheDimLayerLeavesThePopupOnTheStageUntilAFullHide) {
    showBoth(nullptr);
    EXPECT_DOUBLE_EQ(popup->hidePopup(false), 0.4);
    h.ms(600);
    json s = state();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(s["dimVisible"], true);
    EXPECT_FLOAT_EQ(s["dimAlpha"].get<float>(), 0.7f);
    EXPECT_FLOAT_EQ(s["panelY"].get<float>(), -panelH - 5.0f);
    EXPECT_FLOAT_EQ(s["panelAlpha"].get<float>(), 0.2f);

    popup->hidePopup();
    h.ms(400);
    s = state();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(s["dimVisible"], false);
    EXPECT_FLOAT_EQ(s["dimAlpha"].get<float>(), 0.0f);
}

TEST_F(PopupTest, AShowingDuringTheSlideOutTakesThePanelOver) {
    showBoth(nullptr);
    popup->hidePopup();
    h.ms(200);
    int calls = 0;
    popup->showPopup(-1, "SIGN IN", "PLEASE SIGN IN", "popupOkBtn", "", [&] { ++calls; });
    EXPECT_FLOAT_EQ(state()["panelY"].get<float>(), -panelH - 5.0f);
    h.ms(1000);  // past the old slide-out's end and the new slide-in's
    const json s = state();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(s["title"], "SIGN IN");
    EXPECT_EQ(s["text"], "PLEASE SIGN IN");
    EXPECT_EQ(s["dimVisible"], true);
    EXPECT_FLOAT_EQ(s["dimAlpha"].get<float>(), 0.7f);
    ASSERT_FLOAT_EQ(panelH, 210.0f);
    EXPECT_FLOAT_EQ(s["panelY"].get<float>(), 30.0f);  // centred in 270: 135 - 105
    EXPECT_EQ(s["btn1"]["enabled"], true);
    EXPECT_EQ(s["btn2"]["visible"], false);
    pressAt(buttonCentre("btn1"));
    EXPECT_EQ(calls, 1);
}

TEST_F(PopupTest, ASecondHideDuringTheSlideOutStillLeavesOnce) {
    const std::size_t before = h.engine().stage().numChildren();
    showBoth(nullptr);
    EXPECT_EQ(h.engine().stage().numChildren(), before + 1);
    EXPECT_EQ(h.engine().stage().childAt(before).get(), popup.get());  // on top
    popup->hidePopup();
    h.ms(150);
    popup->hidePopup();  // the back key again
    h.ms(500);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(h.engine().stage().numChildren(), before);
    EXPECT_FLOAT_EQ(state()["panelY"].get<float>(), -panelH - 5.0f);
}

TEST_F(PopupTest, TheDimLayerSwallowsEveryTouchOutsideThePanel) {
    // Something pressable under the whole screen.
    Frame cover;
    cover.width = 480.0f;
    cover.height = 320.0f;
    auto under = std::make_shared<Button>(&cover, &cover);
    int underPresses = 0;
    under->triggered.add([&] { ++underPresses; });
    h.engine().stage().addChild(under);

    popup->showPopup(-1, "T", "D", "popupOkBtn");
    pressAt({5.0f, 5.0f});  // before the first frame, while the layer is still clear
    h.ms(400);
    const json s = state();
    const float px = s["panelX"].get<float>();
    const float py = s["panelY"].get<float>();
    const Point outside[] = {{5.0f, 5.0f}, {475.0f, 315.0f}, {px - 2.0f, py + 10.0f}};
    for (const Point p : outside) {
        pressAt(p);
    }
    pressAt({px + 5.0f, py + 5.0f});  // on the panel, away from its button
    EXPECT_EQ(underPresses, 0);
    EXPECT_EQ(clicks, 0);

    popup->hidePopup();
    h.ms(100);  // still fading and sliding out
    pressAt({5.0f, 5.0f});
    EXPECT_EQ(underPresses, 0);
    h.ms(400);
    pressAt({5.0f, 5.0f});  // gone: the screen beneath answers again
    EXPECT_EQ(underPresses, 1);
}

TEST_F(PopupTest, APopupDestroyedWhileItSlidesLeavesNoTweenBehind) {
    popup->showPopup(-1, "T", "D", "popupOkBtn");
    h.frames(2);
    popup->removeFromParent();
    popup.reset();
    // The slide's updates and completion must not reach the dead popup.
    EXPECT_EQ(h.engine().tweens().size(), 0u);
    h.ms(500);
    popup = std::make_shared<Popup>(h.engine());  // for TearDown's checks
}

}  // namespace
}  // namespace pf
