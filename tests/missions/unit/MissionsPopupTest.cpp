/*
 * Drives the missions popup through a harness and checks what its rows say, where it sits and how
 * it opens and closes. A test writes the player record through the shared fixture, shows the
 * popup, lets time pass until the slide is over and reads the state that dump writes as JSON. Rows
 * take their text when the popup is shown, so a change to the record has to come before the
 * showing. Presses go in as screen points worked out from the dumped positions, and clicks are
 * counted from the log.
 */
#include "ui/MissionsPopup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "../MissionRecordFixture.h"
#include "engine/Assets.h"
#include "engine/Harness.h"
#include "engine/Image.h"
#include "ui/Popup.h"

namespace pf {
namespace {

using nlohmann::json;

// The popup's table is the missions' own: a copy could drift from the ladders that pay.
static_assert(&MissionsPopup::MISSIONS_INFO == &Missions::LADDERS);

/// A harness with the generated assets, a fresh record and one missions popup. "btnClick"
/// is not registered here, so every attempt to play it leaves one log line naming it.
class MissionsPopupTest : public MissionRecordFixture {
  protected:
    // The record comes first, then the screen size and the assets, and the popup last, since it is
    // built on all of them.
    void SetUp() override {
        MissionRecordFixture::SetUp();
        Assets::realBaseWidth = 480.0f;
        Assets::realBaseHeight = 320.0f;
        ASSERT_TRUE(h.started());
        ASSERT_EQ(h.engine().loadAssets().failures, 0);
        Assets::assets = &h.engine().assets();
        popup = std::make_shared<MissionsPopup>(h.engine());
        panelH = h.engine().assets().frame("missions_bg").height;
    }
    // The popup is released while the assets are still in place, then the global pointer to them
    // is cleared; the harness that owns them is a member and goes after this.
    void TearDown() override {
        EXPECT_TRUE(h.engine().assets().missingNames().empty());
        popup.reset();
        Assets::assets = nullptr;
        MissionRecordFixture::TearDown();
    }

    json state() const {
        json j;
        popup->dump(j);
        return j;
    }
    // With -1 the popup works out the band itself, as the screen height less 50. The 400 ms
    // outlast the slide, after which the close button is enabled.
    void showAndSettle(float availableHT = -1) {
        popup->showPopup(availableHT);
        h.ms(400);
    }
    // The button's position is relative to the panel, so the screen point is panel plus button
    // plus half the button's size.
    Point closeCentre() const {
        const json s = state();
        const json& b = s["close"];
        return Point{
            s["panelX"].get<float>() + b["x"].get<float>() + b["width"].get<float>() / 2.0f,
            s["panelY"].get<float>() + b["y"].get<float>() + b["height"].get<float>() / 2.0f};
    }
    void pressClose() {
        const Point p = closeCentre();
        h.press(p.x, p.y);
        h.release();
    }

    Harness h{PINKFLIGHT_ASSET_ROOT};
    std::shared_ptr<MissionsPopup> popup;
    float panelH = 0.0f;
};

TEST_F(MissionsPopupTest, ANewPlayerSeesTheFirstStageOfEachMission) {
    showAndSettle();
    // Copied, not bound to a reference: state() returns a temporary, and a reference into it would
    // dangle after this line.
    const json rows = state()["rows"];
    ASSERT_EQ(rows.size(), 4u);
    const char* descriptions[] = {"COLLECT 100 ORBS (0%)", "BUY AN EXTRA LIFE HEART (0%)",
                                  "ATTACK THE CANCER CELL 250 TIMES (0%)", "PLAY 10 GAMES (0%)"};
    const char* rewards[] = {"100 ORBS REWARD", "100 ORBS REWARD", "250 ORBS REWARD",
                             "250 ORBS REWARD"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Icon names count from 1, mission indexes from 0.
        EXPECT_EQ(rows[i]["icon"], "mission" + std::to_string(i + 1));
        EXPECT_EQ(rows[i]["description"], descriptions[i]);
        EXPECT_EQ(rows[i]["reward"], rewards[i]);
    }
}

// The percentages are cut to whole numbers: 499.5 of 500 is 99.9 and shows as 99%, 5 of 25 shows
// as 20%.
TEST_F(MissionsPopupTest, EachRowReadsItsMissionsCurrentStageFromTheRecord) {
    struct Case {
        int mission;
        double stage;
        double progress;
        const char* description;
        const char* reward;
    };
    const Case cases[] = {
        {0, 0, 42, "COLLECT 100 ORBS (42%)", "100 ORBS REWARD"},
        {0, 1, 499.5, "COLLECT 500 ORBS (99%)", "500 ORBS REWARD"},
        {0, 2, 290, "COLLECT 1000 ORBS (29%)", "1000 ORBS REWARD"},
        {1, 0, 0, "BUY AN EXTRA LIFE HEART (0%)", "100 ORBS REWARD"},
        {1, 1, 1, "BUY 10 EXTRA LIFE HEARTS (10%)", "500 ORBS REWARD"},
        {1, 2, 25, "BUY 50 EXTRA LIFE HEARTS (50%)", "1000 ORBS REWARD"},
        {2, 1, 125, "ATTACK THE CANCER CELL 500 TIMES (25%)", "500 ORBS REWARD"},
        {2, 2, 999, "ATTACK THE CANCER CELL 1000 TIMES (99%)", "1000 ORBS REWARD"},
        {3, 1, 5, "PLAY 25 GAMES (20%)", "1000 ORBS REWARD"},
        {3, 2, 49, "PLAY 50 GAMES (98%)", "2500 ORBS REWARD"},
        {3, 3, 57, "PLAY 100 GAMES (57%)", "5000 ORBS REWARD"},
        // A stored stage past the ladder shows stage 0.
        {3, 9, 3, "PLAY 10 GAMES (30%)", "250 ORBS REWARD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        setMission(c.mission, c.stage, c.progress);
        showAndSettle();
        const json row = state()["rows"][static_cast<std::size_t>(c.mission)];
        EXPECT_EQ(row["description"], c.description);
        EXPECT_EQ(row["reward"], c.reward);
        EXPECT_EQ(row["icon"], "mission" + std::to_string(c.mission + 1));
        // Closing and waiting out the slide lets each case start from a popup at rest, and the
        // mission is put back to its first stage after that.
        popup->hidePopup();
        h.ms(400);
        setMission(c.mission, 0, 0);
    }
}

// The record changes while the popup is open, and the text must stay at 0% until the next showing,
// where it becomes 42%. Later, 96 + 6 completes stage 0, so the row moves on to the target of 500
// at 0%.
TEST_F(MissionsPopupTest, RowsAreFilledOnEachShowingAndNotWhileOpen) {
    showAndSettle();
    setMission(0, 0, 42);
    h.ms(100);
    EXPECT_EQ(state()["rows"][0]["description"], "COLLECT 100 ORBS (0%)");
    // Opening it again while open refills and replays the slide-in from above.
    popup->showPopup();
    EXPECT_EQ(state()["rows"][0]["description"], "COLLECT 100 ORBS (42%)");
    // Read with no time passed since the showing: the panel is back at its start above the screen
    // and the button is disabled again until the slide ends.
    EXPECT_FLOAT_EQ(state()["panelY"].get<float>(), -panelH - 5.0f);
    EXPECT_EQ(state()["close"]["enabled"], false);
    h.ms(400);
    EXPECT_EQ(state()["close"]["enabled"], true);

    // A credit that completes the stage shows on the next opening.
    popup->hidePopup();
    h.ms(400);
    setMission(0, 0, 96);
    Missions::creditMission(0, 6);
    showAndSettle();
    EXPECT_EQ(state()["rows"][0]["description"], "COLLECT 500 ORBS (0%)");
    EXPECT_EQ(state()["rows"][0]["reward"], "500 ORBS REWARD");
}

// Positions are relative to the panel, so the popup need not be shown. Rows start at 55 and are 38
// apart: 55, 93, 131, 169. In the first row the description is at 53 and the reward at 53 + 25 - 7
// = 71.
TEST_F(MissionsPopupTest, RowsAndButtonSitWhereThePanelPlacesThem) {
    const json s = state();
    EXPECT_FLOAT_EQ(s["panelWidth"].get<float>(), 440.0f);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const json& row = s["rows"][i];
        const float rowY = 55.0f + 38.0f * static_cast<float>(i);
        EXPECT_FLOAT_EQ(row["iconX"].get<float>(), 28.0f);
        EXPECT_FLOAT_EQ(row["iconY"].get<float>(), rowY);
        EXPECT_FLOAT_EQ(row["descriptionY"].get<float>(), rowY - 2.0f);
        EXPECT_FLOAT_EQ(row["rewardY"].get<float>(), rowY - 2.0f + 25.0f - 7.0f);
    }
    EXPECT_FLOAT_EQ(s["close"]["y"].get<float>(), panelH - 35.0f);
    // The button's middle should fall on the middle of the 440 wide panel.
    const float closeMid = s["close"]["x"].get<float>() + s["close"]["width"].get<float>() / 2;
    EXPECT_NEAR(closeMid, 220.0f, 0.5f);
}

TEST_F(MissionsPopupTest, ItSlidesInOverADimLayerAndOnlyThenTakesTheClose) {
    // At rest: above the screen, faint, off the stage, nothing to press.
    json s = state();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FLOAT_EQ(s["panelY"].get<float>(), -panelH - 5.0f);
    EXPECT_FLOAT_EQ(s["panelAlpha"].get<float>(), 0.2f);
    EXPECT_EQ(s["dimVisible"], false);
    EXPECT_EQ(s["close"]["enabled"], false);

    popup->showPopup();
    // Three frames are enough for the popup to be open and too few for the slide to end.
    h.frames(3);
    s = state();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_TRUE(s["cached"].get<bool>());
    EXPECT_EQ(s["dimVisible"], true);
    EXPECT_EQ(s["close"]["enabled"], false);
    pressClose();  // falls on a disabled button
    EXPECT_EQ(clicks, 0);

    h.ms(400);
    s = state();
    EXPECT_FALSE(s["cached"].get<bool>());
    EXPECT_EQ(s["close"]["enabled"], true);
    EXPECT_FLOAT_EQ(s["dimAlpha"].get<float>(), 0.7f);
    EXPECT_FLOAT_EQ(s["panelAlpha"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(s["panelX"].get<float>(), 240.0f - 220.0f);
    ASSERT_FLOAT_EQ(panelH, 252.0f);
    EXPECT_FLOAT_EQ(s["panelY"].get<float>(), 9.0f);  // centred in 270: 135 - 126
    // Click lines are kept out of `warnings`, so the unregistered sound does not spoil this check.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(MissionsPopupTest, ThePanelIsCentredInTheBandItIsGiven) {
    // The figures below are worked out for the generated 440 x 252 panel: x = whole part of
    // the screen's half less 220, y = nearest to (band / 2 - 126), halves upward.
    ASSERT_FLOAT_EQ(state()["panelWidth"].get<float>(), 440.0f);
    ASSERT_FLOAT_EQ(panelH, 252.0f);
    struct Case {
        float screenW;
        float screenH;
        float availableHT;
        float panelX;
        float panelY;
    };
    const Case cases[] = {
        {480.0f, 320.0f, -1.0f, 20.0f, 9.0f},    // the screen height less 50: 270
        {480.0f, 320.0f, 270.0f, 20.0f, 9.0f},   // a 50-point banner
        {533.0f, 375.0f, 325.0f, 46.0f, 37.0f},  // 266.5 keeps its whole part; 36.5 goes up
        {568.0f, 320.0f, 301.0f, 64.0f, 25.0f},  // 24.5 goes up
    };
    // Bands that give no usable height. Each must fall back to the band of -1 and log one warning.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(), 0.0f, -80.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE("screen " + std::to_string(c.screenW) + "x" + std::to_string(c.screenH) +
                     " band " + std::to_string(c.availableHT));
        Assets::realBaseWidth = c.screenW;
        Assets::realBaseHeight = c.screenH;
        // A popup of its own for each case, because the fixture's was built for the 480 x 320
        // screen.
        auto p = std::make_shared<MissionsPopup>(h.engine());
        p->showPopup(c.availableHT);
        h.ms(400);
        json s;
        p->dump(s);
        EXPECT_FLOAT_EQ(s["panelY"].get<float>(), c.panelY);
        EXPECT_FLOAT_EQ(s["panelX"].get<float>(), c.panelX);
        p->hidePopup();
        h.ms(400);
        EXPECT_FALSE(p->isOpen());
    }
    // The fixture's popup is used again below, so the screen goes back to the size it was built
    // for.
    Assets::realBaseWidth = 480.0f;
    Assets::realBaseHeight = 320.0f;
    for (const float band : bad) {
        SCOPED_TRACE(band);
        warnings.clear();
        showAndSettle(band);
        EXPECT_FLOAT_EQ(state()["panelY"].get<float>(), 9.0f);  // as in 320 - 50
        EXPECT_EQ(warnings.size(), 1u);
        popup->hidePopup();
        h.ms(400);
    }
}

// The first press disables the button at once, while the popup stays open until it has slid out.
TEST_F(MissionsPopupTest, CloseClicksAndHidesOnceEvenWhenPressedTwice) {
    showAndSettle();
    pressClose();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(state()["close"]["enabled"], false);
    EXPECT_TRUE(popup->isOpen());  // it slides out first
    h.ms(50);
    // The point is worked out anew from the panel's present position, so this press meets the
    // moving button and does not simply miss it.
    pressClose();  // the second press falls on the disabled button
    EXPECT_EQ(clicks, 1);
    h.ms(400);
    const json s = state();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(h.engine().stage().contains(popup.get()));
    EXPECT_EQ(s["dimVisible"], false);
    EXPECT_FLOAT_EQ(s["dimAlpha"].get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(s["panelY"].get<float>(), -panelH - 5.0f);
    EXPECT_FLOAT_EQ(s["panelAlpha"].get<float>(), 0.2f);
}

// The value returned is the wait in seconds until the popup is gone. With false the panel slides
// out but the dim layer stays, so the popup still counts as open, even after 600 ms. A second hide
// with the panel already away gives the same 0.4 and takes the layer off.
TEST_F(MissionsPopupTest, HideReturnsTheWaitAndAKeptDimLayerKeepsItOnTheStage) {
    showAndSettle();
    EXPECT_DOUBLE_EQ(popup->hidePopup(false), 0.4);
    h.ms(600);
    json s = state();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(s["dimVisible"], true);
    EXPECT_FLOAT_EQ(s["dimAlpha"].get<float>(), 0.7f);
    EXPECT_FLOAT_EQ(s["panelY"].get<float>(), -panelH - 5.0f);

    bool goneInTime = false;
    const double wait = popup->hidePopup();
    EXPECT_DOUBLE_EQ(wait, 0.4);
    // The timer takes milliseconds, hence the factor 1000. At 400 ms it notes whether the popup
    // has closed by then; the 420 ms below let it fire while the variable it refers to still
    // exists.
    h.engine().timers().after(wait * 1000.0, [&] { goneInTime = !popup->isOpen(); });
    h.ms(420);
    EXPECT_TRUE(goneInTime);
}

TEST_F(MissionsPopupTest, ItCoversAnotherPopupAndClosingLeavesThatOneAsItWas) {
    auto message = std::make_shared<Popup>(h.engine());
    message->showPopup(-1, "GAME PAUSED", "", "popupOkBtn");
    // The message must have settled before it is dumped, or its own slide would make the two dumps
    // differ.
    h.ms(400);
    json before;
    message->dump(before);

    showAndSettle();
    Container& stage = h.engine().stage();
    ASSERT_GT(stage.numChildren(), 0u);
    // The last child is drawn on top, so this is what puts the missions popup over the message.
    EXPECT_EQ(stage.childAt(stage.numChildren() - 1).get(), popup.get());
    pressClose();
    h.ms(400);
    EXPECT_FALSE(popup->isOpen());
    json after;
    message->dump(after);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(message->isOpen());
}

}  // namespace
}  // namespace pf
