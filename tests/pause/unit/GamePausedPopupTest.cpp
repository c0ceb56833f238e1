/*
 * Checks the pause and game over popup by itself: its layout, figures, mission rows, timing and
 * callbacks. A test shows the popup, lets the harness clock run past the slide-in because presses
 * are ignored until then, and presses at points worked out from the popup's own JSON dump. Results
 * are read back from that dump, from the display list, and from recorders for callbacks, click
 * sounds and log warnings. The record, the asset pointer and the log sink are process-wide, so the
 * fixture sets them before each test and puts them back or clears them afterwards.
 */
#include "ui/GamePausedPopup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Harness.h"
#include "engine/LocalStore.h"
#include "engine/Log.h"
#include "progress/UserDataManager.h"

namespace pf {
namespace {

using nlohmann::json;

// Used only as inputs. NaN never compares equal, even to itself, so the tests check the text it is
// turned into.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

/// A harness with the generated assets, a fresh record on the harness's temporary store
/// folder, one popup, and the log read for clicks: "btnClick" is not registered here, so
/// every attempt to play it leaves one warning naming it.
class GamePausedPopupTest : public ::testing::Test {
  protected:
    // Order matters here. The assets load before the sink goes in, so their log lines stay out of
    // `warnings`, while the popup is built after it, so anything its constructor logs is caught.
    // The record is reset before it gets the harness's folder, so no values leak in from an
    // earlier test.
    void SetUp() override {
        Assets::realBaseWidth = 480.0f;
        Assets::realBaseHeight = 320.0f;
        ASSERT_TRUE(h.started());
        ASSERT_EQ(h.engine().loadAssets().failures, 0);
        Assets::assets = &h.engine().assets();
        UserDataManager::resetInstance();
        UserDataManager::getInstance().setStoreDir(h.storeDir());
        // A line naming "btnClick" counts as a click whatever its level, and is kept out of
        // `warnings`, so tests can demand an empty list. The lambda holds `this`, so it must be
        // uninstalled before the fixture goes.
        _previousSink = Log::setSink([this](LogLevel level, const std::string& line) {
            if (line.find("\"btnClick\"") != std::string::npos) {
                ++clicks;
            } else if (level != LogLevel::Info) {
                warnings.push_back(line);
            }
        });
        popup = std::make_shared<GamePausedPopup>(h.engine());
        panelW = frame("storePopupBg").width;
        panelH = frame("storePopupBg").height;
    }
    // The first check makes every test fail if a picture name was asked for that the assets lack.
    // The popup goes while the sink is still installed, so whatever it logs on the way out still
    // lands in this fixture.
    void TearDown() override {
        EXPECT_TRUE(h.engine().assets().missingNames().empty());
        popup.reset();
        Log::setSink(_previousSink);
        Assets::assets = nullptr;
        UserDataManager::resetInstance();
    }

    const Frame& frame(const std::string& name) { return h.engine().assets().frame(name); }
    json state() const {
        json j;
        popup->dump(j);
        return j;
    }
    /// The pause as the run shows it, with recorders for its three actions.
    void showPaused(double score = 12.0, double dist = 34.5) {
        // The actions are passed in the order hand-over, home, resume; the strings they push let a
        // test check both which ran and in what order.
        popup->showPaused(
            270.0f, score, dist, [this] { events.push_back("credit"); },
            [this] { events.push_back("home"); }, [this] { events.push_back("resume"); });
    }
    /// Stage point at the centre of a button where the panel is now.
    Point buttonCentre(const char* which) const {
        // Button positions in the dump are relative to the panel, so the panel's place is added.
        // With a 440-wide panel resting at x 20 and a 120-wide button at 71, the centre is 20 + 71
        // + 60 = 151. The point is out of date as soon as the panel slides on, so take it right
        // before the press.
        const json s = state();
        const json& b = s[which];
        return Point{
            s["panelX"].get<float>() + b["x"].get<float>() + b["width"].get<float>() / 2.0f,
            s["panelY"].get<float>() + b["y"].get<float>() + b["height"].get<float>() / 2.0f};
    }
    /// Stage point on the icon of mission row `i` (0-3) where the panel is now.
    Point missionCentre(int i) const {
        // 15 is about half of the 31 px each icon takes up in the row layout, so the point falls
        // well inside the icon.
        const json s = state();
        const json& m = s["missions"][static_cast<std::size_t>(i)];
        return Point{s["panelX"].get<float>() + m["x"].get<float>() + 15.0f,
                     s["panelY"].get<float>() + m["y"].get<float>() + 15.0f};
    }
    /// Down and up at one point with no frame between, so the panel cannot move away.
    void pressAt(Point p) {
        h.press(p.x, p.y);
        h.release();
    }
    // Writes to the live record without any check, so a test can store a stage or progress that
    // normal play would not give. `n` counts from 1, as the record's keys do, while missionCentre
    // counts from 0.
    void setMission(int n, double stage, double progress) {
        auto& data = UserDataManager::getInstance().missionsData;
        data["mission" + std::to_string(n) + "Stage"] = stage;
        data["mission" + std::to_string(n) + "Progress"] = progress;
    }

    // Declared before the popup, which is built on its engine: members are destroyed in reverse
    // order, so the engine outlives it.
    Harness h{PINKFLIGHT_ASSET_ROOT};
    std::shared_ptr<GamePausedPopup> popup;
    // Runs on through a whole test and is not reset between steps, so expected counts are totals
    // since the test began.
    int clicks = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> events;
    float panelW = 0.0f;
    float panelH = 0.0f;

  private:
    Log::Sink _previousSink;
};

// The hit count picks the mode: -1 gives the pause, 0 or more gives game over with the hits row
// showing.
TEST_F(GamePausedPopupTest, TheFiguresAndTheModesLayoutFollowTheHitCount) {
    struct Case {
        double score;
        double dist;
        int beatUp;
        const char* orbs;
        const char* distance;
        const char* hits;  ///< null: the hits row is hidden (pause)
        bool warns;        ///< a figure was unusable
    };
    // Orbs are cut to whole numbers, so 25.999 reads "25". The distance keeps up to two decimals
    // without trailing zeros, so 300.10 reads "300.1 m" and 120.0 reads "120 m". NaN and
    // infinities read as 0 and must leave a log line.
    const Case cases[] = {
        {25.5, 120.5, -1, "25", "120.5 m", nullptr, false},
        {25.999, 120.0, 37, "25", "120 m", "37", false},
        {0.0, 0.25, 0, "0", "0.25 m", "0", false},  // no hit is still game over
        {1234.0, 88.1, -1, "1234", "88.1 m", nullptr, false},
        {7.2, 300.10, 5, "7", "300.1 m", "5", false},
        {99.99, 0.0, -1, "99", "0 m", nullptr, false},
        {3.0, 1000000.07, 2, "3", "1000000.07 m", "2", false},
        {kNaN, kInf, -1, "0", "0 m", nullptr, true},
        {-kInf, kNaN, 4, "0", "0 m", "4", true},
    };
    // These rows keep their place in both modes; the hits row still reports 122 while it is
    // hidden.
    const json labelRows = {{"distance", 57.0}, {"orbs", 90.0}, {"hits", 122.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("score " + std::to_string(c.score) + " dist " + std::to_string(c.dist) +
                     " beatUp " + std::to_string(c.beatUp));
        warnings.clear();
        const bool gameOver = c.hits != nullptr;
        // Nothing hides the popup between cases, so each one after the first also lays out again a
        // panel that is already up, in whichever mode the last case left it.
        popup->showPopup(270.0f, gameOver ? "gameOverTitle" : "gamePausedTitle", "homeBtn",
                         gameOver ? "replayBtn" : "resumeGameBtn", nullptr, nullptr,
                         GamePausedPopupInfo{c.score, c.dist, c.beatUp});
        h.ms(400);
        const json s = state();
        EXPECT_EQ(s["mode"], gameOver ? "gameOver" : "paused");
        EXPECT_EQ(s["orbs"]["text"], c.orbs);
        EXPECT_EQ(s["distance"]["text"], c.distance);
        EXPECT_EQ(s["hits"]["visible"], gameOver);
        if (gameOver) {
            EXPECT_EQ(s["hits"]["text"], c.hits);
        }
        // Checked both ways: usable figures must log nothing, and unusable ones must log
        // something.
        EXPECT_EQ(warnings.empty(), !c.warns);
        for (const auto& [row, y] : labelRows.items()) {
            EXPECT_FLOAT_EQ(s[row]["y"].get<float>(), y.get<float>()) << row;
        }
        for (const json& m : s["missions"]) {
            EXPECT_EQ(m["visible"], !gameOver);
            if (!gameOver) {
                EXPECT_FLOAT_EQ(m["y"].get<float>(), 159.0f);
            }
        }
        // Game over has no mission row, so its buttons sit 30 px higher than in the pause.
        const float buttonsY = gameOver ? 189.0f : 219.0f;
        EXPECT_FLOAT_EQ(s["btn1"]["y"].get<float>(), buttonsY);
        EXPECT_FLOAT_EQ(s["btn2"]["y"].get<float>(), buttonsY);
    }
    const json s = state();
    EXPECT_EQ(s["distance"]["label"], "DISTANCE TRAVELED:");
    EXPECT_EQ(s["orbs"]["label"], "ORBS COLLECTED:");
    EXPECT_EQ(s["hits"]["label"], "CANCER BEATEN TO PULP:");
}

TEST_F(GamePausedPopupTest, ValuesStartAfterTheirLabelsAndTheOrbIconAfterTheOrbCount) {
    // Counts of different widths: the icon must move with the text.
    const double scores[] = {5.0, 123456.0, 42.0};
    for (const double score : scores) {
        SCOPED_TRACE(score);
        popup->showPopup(270.0f, "gameOverTitle", "homeBtn", "replayBtn", nullptr, nullptr,
                         GamePausedPopupInfo{score, 10.0, 1});
        h.ms(400);
        // Measured on the display list itself, not on the dump.
        DisplayObject* icon = nullptr;
        TextField* orbsValue = nullptr;
        // The panel is found by position, as the popup's second child. Putting another child
        // before it would make this cast or the counts below fail.
        const auto panel = std::dynamic_pointer_cast<Container>(popup->childAt(1));
        ASSERT_NE(panel, nullptr);
        std::vector<TextField*> texts;
        for (std::size_t i = 0; i < panel->numChildren(); ++i) {
            DisplayObject* c = panel->childAt(i).get();
            if (auto* tf = dynamic_cast<TextField*>(c)) {
                texts.push_back(tf);
            }
            if (auto* img = dynamic_cast<Image*>(c);
                img != nullptr && img->frame()->name == "blue tit bigger") {
                icon = img;
            }
        }
        ASSERT_NE(icon, nullptr);
        ASSERT_EQ(texts.size(), 6u);  // three labels, each followed by its value
        // Relies on the text fields having been added as label, value, label, value: even indexes
        // are labels and the next one is the matching value.
        for (std::size_t i = 0; i < texts.size(); i += 2) {
            const TextField& label = *texts[i];
            const TextField& value = *texts[i + 1];
            EXPECT_FLOAT_EQ(label.x, 32.0f);
            // Rounded up to a whole pixel, so the gap is never under 10: a label 100.3 wide ends
            // at 132.3, and its value starts at 143.
            EXPECT_FLOAT_EQ(value.x, std::ceil(label.x + label.width() + 10.0f));
            EXPECT_FLOAT_EQ(value.y, label.y);
            EXPECT_FALSE(value.touchable);
            // Only the orb count can match, because this showing's other values read "10 m" and
            // "1".
            if (value.text() == std::to_string(static_cast<long long>(score))) {
                orbsValue = texts[i + 1];
            }
        }
        ASSERT_NE(orbsValue, nullptr);
        EXPECT_GT(orbsValue->width(), 0.0f);
        // The icon starts 7 px after the count, rounded to the nearest pixel. Vertically its
        // middle lies 16.5 px below the top of the text, half of a 33 px line, whatever the icon's
        // own height.
        EXPECT_FLOAT_EQ(icon->x, std::floor(orbsValue->x + orbsValue->width() + 7.0f + 0.5f));
        EXPECT_FLOAT_EQ(icon->y + icon->height() / 2.0f, orbsValue->y + 33.0f / 2.0f);
        const json s = state();
        EXPECT_FLOAT_EQ(s["orbIcon"]["x"].get<float>(), icon->x);
    }
}

TEST_F(GamePausedPopupTest, OneButtonIsCentredAndTwoShareTheWidthBetweenTheMargins) {
    struct Case {
        const char* btn1;
        const char* btn2;
    };
    const Case cases[] = {
        {"homeBtn", "resumeGameBtn"}, {"homeBtn", ""}, {"", "replayBtn"}, {"", ""},
        {"homeBtn", "replayBtn"},  // two again after one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("btn1 '") + c.btn1 + "' btn2 '" + c.btn2 + "'");
        popup->showPopup(270.0f, "gamePausedTitle", c.btn1, c.btn2, nullptr, nullptr,
                         GamePausedPopupInfo{1.0, 2.0, -1});
        h.ms(400);
        const json s = state();
        const bool one = *c.btn1 != '\0';
        const bool two = *c.btn2 != '\0';
        EXPECT_EQ(s["btn1"]["visible"], one);
        EXPECT_EQ(s["btn2"]["visible"], two);
        const float w1 = one ? frame(c.btn1).width : 0.0f;
        const float w2 = two ? frame(c.btn2).width : 0.0f;
        if (one && two) {
            // The gap is the same before, between and after the buttons, inside margins of 15 px.
            // Cutting it to a whole number leaves the spare pixels on the right: 170 / 3 gives 56
            // three times and 2 left over.
            const float g = std::trunc((panelW - 30.0f - w1 - w2) / 3.0f);
            EXPECT_FLOAT_EQ(s["btn1"]["x"].get<float>(), 15.0f + g);
            EXPECT_FLOAT_EQ(s["btn2"]["x"].get<float>(), 15.0f + g + w1 + g);
            EXPECT_EQ(s["btn1"]["picture"], c.btn1);
            EXPECT_EQ(s["btn2"]["picture"], c.btn2);
        } else if (one) {
            // Each half is cut to a whole number by itself, so x stays whole for odd widths too: a
            // 121-wide button in a 440-wide panel goes to 220 - 60 = 160.
            EXPECT_FLOAT_EQ(s["btn1"]["x"].get<float>(),
                            std::trunc(panelW / 2.0f) - std::trunc(w1 / 2.0f));
        } else if (two) {
            EXPECT_FLOAT_EQ(s["btn2"]["x"].get<float>(),
                            std::trunc(panelW / 2.0f) - std::trunc(w2 / 2.0f));
        }
        popup->hidePopup();
        h.ms(400);
    }
    // Worked values for the 440-wide panel and 120-wide buttons, so a change of formula
    // shows even if the artwork changes size: g = trunc(170 / 3) = 56.
    if (panelW == 440.0f && frame("homeBtn").width == 120.0f &&
        frame("replayBtn").width == 120.0f) {
        // The last case has been hidden by now, but its layout is still in the dump. The values
        // are 15 + 56 = 71 and 71 + 120 + 56 = 247; the single button below goes to 220 - 60 =
        // 160.
        const json s = state();
        EXPECT_FLOAT_EQ(s["btn1"]["x"].get<float>(), 71.0f);
        EXPECT_FLOAT_EQ(s["btn2"]["x"].get<float>(), 247.0f);
        popup->showPopup(270.0f, "", "replayBtn", "", nullptr, nullptr,
                         GamePausedPopupInfo{1.0, 2.0, 3});
        EXPECT_FLOAT_EQ(state()["btn1"]["x"].get<float>(), 160.0f);
    }
}

TEST_F(GamePausedPopupTest, TheTitleIsCentredOrHidden) {
    const char* const titles[] = {"gamePausedTitle", "", "gameOverTitle"};
    for (const char* title : titles) {
        SCOPED_TRACE(title);
        popup->showPopup(270.0f, title, "homeBtn", "", nullptr, nullptr,
                         GamePausedPopupInfo{1.0, 2.0, -1});
        // No frame has run since the call, so the title must be chosen and placed inside showPopup
        // itself.
        const json s = state();
        EXPECT_EQ(s["titleVisible"], *title != '\0');
        EXPECT_EQ(s["title"], title);
        if (*title != '\0') {
            EXPECT_FLOAT_EQ(s["titleX"].get<float>(),
                            std::floor(panelW / 2.0f - frame(title).width / 2.0f + 0.5f));
        }
    }
}

TEST_F(GamePausedPopupTest, TheRunsTwoShowingsUseTheirOwnPictures) {
    showPaused();
    json s = state();
    EXPECT_EQ(s["mode"], "paused");
    EXPECT_EQ(s["title"], "gamePausedTitle");
    EXPECT_EQ(s["btn1"]["picture"], "homeBtn");
    EXPECT_EQ(s["btn2"]["picture"], "resumeGameBtn");
    EXPECT_EQ(s["hits"]["visible"], false);

    // Game over replaces the pause with no hide in between, so the title, second button and hits
    // row must all be switched over by the showing alone.
    popup->showGameOver(
        270.0f, GamePausedPopupInfo{40.0, 250.75, 88}, [this] { events.push_back("home"); },
        [this] { events.push_back("replay"); });
    s = state();
    EXPECT_EQ(s["mode"], "gameOver");
    EXPECT_EQ(s["title"], "gameOverTitle");
    EXPECT_EQ(s["btn2"]["picture"], "replayBtn");
    EXPECT_EQ(s["hits"]["text"], "88");
    EXPECT_EQ(s["distance"]["text"], "250.75 m");
}

TEST_F(GamePausedPopupTest, PressesWhileSlidingOrLeavingDoNothing) {
    int rows = 0;
    popup->onMissionRowTouched = [&] { ++rows; };
    showPaused();
    // Well inside the slide, which is over by 400 ms. The presses must not even make the click
    // sound, so a player never hears a button that did nothing.
    h.ms(100);
    EXPECT_EQ(state()["btn1"]["enabled"], false);
    pressAt(buttonCentre("btn1"));
    pressAt(buttonCentre("btn2"));
    pressAt(missionCentre(0));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(clicks, 0);

    h.ms(300);  // the slide-in has ended
    EXPECT_EQ(state()["btn1"]["enabled"], true);
    EXPECT_EQ(state()["btn2"]["enabled"], true);
    EXPECT_FALSE(state()["cached"].get<bool>());
    pressAt(missionCentre(2));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(clicks, 1);

    popup->hidePopup();
    // Read before any frame runs: hidePopup turns the buttons off at once, not when the slide-out
    // ends.
    EXPECT_EQ(state()["btn2"]["enabled"], false);
    h.ms(100);
    pressAt(buttonCentre("btn1"));
    pressAt(buttonCentre("btn2"));
    pressAt(missionCentre(1));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(clicks, 1);
}

// The slide-out and the wait for the resume are separate. At 60 frames a second, 34 frames fall
// just short of 600 ms and 37 just past it, so the two checks close in on the delay from both
// sides. The long wait at the end shows that it fires once.
TEST_F(GamePausedPopupTest, ResumeRunsSixHundredMillisecondsAfterThePress) {
    showPaused();
    h.ms(400);
    pressAt(buttonCentre("btn2"));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(state()["resumePending"].get<bool>());
    h.frames(34);  // 567 ms: the popup is gone, the run still waits
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(events.empty());
    h.frames(3);  // 617 ms
    EXPECT_EQ(events, std::vector<std::string>{"resume"});
    EXPECT_FALSE(state()["resumePending"].get<bool>());
    h.ms(1000);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(GamePausedPopupTest, APauseDuringTheResumeWaitKeepsTheRunPaused) {
    showPaused();
    h.ms(400);
    pressAt(buttonCentre("btn2"));
    h.ms(300);
    // Half of the 600 ms wait is gone. Showing the pause again must cancel the rest, and the 1000
    // ms that follow run well past the old deadline. A new press then starts a full wait of its
    // own.
    showPaused();  // the app left the foreground and came back
    h.ms(1000);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(popup->isOpen());
    pressAt(buttonCentre("btn2"));
    h.ms(700);
    EXPECT_EQ(events, std::vector<std::string>{"resume"});
}

TEST_F(GamePausedPopupTest, APopupDestroyedWhileTheRunWaitsNeverResumesIt) {
    showPaused();
    h.ms(400);
    pressAt(buttonCentre("btn2"));
    h.ms(100);
    // The stage holds the popup as well while it is up, so it must be taken off before the reset
    // can destroy it. Both the slide's tween and the resume timer have to go with it, or a
    // callback would later run on a dead popup.
    popup->removeFromParent();
    popup.reset();
    EXPECT_EQ(h.engine().timers().size(), 0u);
    EXPECT_EQ(h.engine().tweens().size(), 0u);
    h.ms(1000);
    EXPECT_TRUE(events.empty());
    popup = std::make_shared<GamePausedPopup>(h.engine());
}

TEST_F(GamePausedPopupTest, HomeFromThePauseRunsItsHandOverThenHidesAndLeaves) {
    bool openWhenHandingOver = false;
    bool hidingWhenLeaving = false;
    popup->showPaused(
        270.0f, 12.0, 34.5,
        [&] {
            events.push_back("before");
            // Enabled buttons mean the hide has not begun, so the hand-over runs first. In the
            // home action they are already off while the popup is still on stage: the hide has
            // started but not finished.
            openWhenHandingOver = popup->isOpen() && state()["btn1"]["enabled"].get<bool>();
        },
        [&] {
            events.push_back("home");
            hidingWhenLeaving = popup->isOpen() && !state()["btn1"]["enabled"].get<bool>();
        },
        [&] { events.push_back("resume"); });
    h.ms(400);
    pressAt(buttonCentre("btn1"));
    EXPECT_EQ(events, (std::vector<std::string>{"before", "home"}));
    EXPECT_TRUE(openWhenHandingOver);
    EXPECT_TRUE(hidingWhenLeaving);
    EXPECT_EQ(clicks, 1);
    h.ms(400);
    EXPECT_FALSE(popup->isOpen());
    h.ms(1000);
    EXPECT_EQ(events.size(), 2u);  // no resume
}

TEST_F(GamePausedPopupTest, GameOverButtonsHideThePopupAndRunTheirAction) {
    struct Case {
        const char* button;
        const char* action;
    };
    const Case cases[] = {{"btn1", "home"}, {"btn2", "replay"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        events.clear();
        popup->showGameOver(
            270.0f, GamePausedPopupInfo{1.0, 2.0, 3}, [this] { events.push_back("home"); },
            [this] { events.push_back("replay"); });
        h.ms(400);
        pressAt(buttonCentre(c.button));
        // No time has passed since the press: game over actions run inside it, unlike the resume,
        // which waits 600 ms.
        EXPECT_EQ(events, std::vector<std::string>{c.action});
        EXPECT_FALSE(state()["btn1"]["enabled"].get<bool>());  // already sliding out
        h.ms(400);
        EXPECT_FALSE(popup->isOpen());
        EXPECT_FALSE(state()["dimVisible"].get<bool>());
    }
}

TEST_F(GamePausedPopupTest, MissionRowsShowTheCurrentStagesTargetAndTheProgressRoundedDown) {
    struct Mission {
        double stage;
        double progress;
        const char* target;
        const char* percent;
    };
    struct Case {
        const char* what;
        Mission m[4];
        bool warns;
    };
    // The stage picks the target: mission 1 asks for 100 at stage 0 and 500 at stage 1.
    // Percentages round down, so 499 of 500 is 99.8 and reads "99%", never an early 100%. A stage
    // of 7, -1 or NaN falls back to the stage 0 target, and progress of NaN or -5 reads "0%".
    const Case cases[] = {
        {"a new player",
         {{0, 0, "x100", "0%"}, {0, 0, "x1", "0%"}, {0, 0, "x250", "0%"}, {0, 0, "x10", "0%"}},
         false},
        // 29 / 100 * 100 is 28.999... in doubles: the percentage must still read 29.
        {"on the way",
         {{0, 29, "x100", "29%"},
          {1, 1, "x10", "10%"},
          {2, 999, "x1000", "99%"},
          {3, 57, "x100", "57%"}},
         false},
        {"halves",
         {{1, 4.5, "x500", "0%"},
          {2, 49.5, "x50", "99%"},
          {1, 499, "x500", "99%"},
          {1, 24, "x25", "96%"}},
         false},
        {"a damaged record",
         {{7, 10, "x100", "10%"},
          {-1, 0, "x1", "0%"},
          {kNaN, kNaN, "x250", "0%"},
          {3, -5, "x100", "0%"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 4; ++i) {
            setMission(i + 1, c.m[i].stage, c.m[i].progress);
        }
        warnings.clear();
        showPaused();
        const json s = state();
        const float iconW = frame("mission1").width;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            const json& row = s["missions"][static_cast<std::size_t>(i)];
            EXPECT_EQ(row["target"], c.m[i].target);
            EXPECT_EQ(row["percent"], c.m[i].percent);
            EXPECT_EQ(row["icon"], "mission" + std::to_string(i + 1));
        }
        EXPECT_EQ(warnings.empty(), !c.warns);
        EXPECT_GT(iconW, 0.0f);
    }
}

TEST_F(GamePausedPopupTest, MissionRowsAreSpacedAcrossThePanelWithCentredPercentages) {
    setMission(1, 0, 5);         // "5%": narrow
    setMission(3, 2, 1000 - 1);  // "99%": wider
    showPaused();
    const json s = state();
    // Four 31 px icons with five equal gaps around them. For a 440-wide panel that is 316 / 5 =
    // 63.2, rounded to 63, so the rows start at 63, 157, 251 and 345.
    const float g = std::floor((panelW - 4 * 31.0f) / 5.0f + 0.5f);
    float x = g;
    const auto panel = std::dynamic_pointer_cast<Container>(popup->childAt(1));
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        const json& row = s["missions"][static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(row["x"].get<float>(), x);
        x = std::floor(x + 31.0f + g + 0.5f);
        // The parts are found again by name; the percentage sits under the icon, centred.
        const auto rowCnt = std::dynamic_pointer_cast<Container>(
            panel->childByName("mission" + std::to_string(i + 1) + "Row"));
        ASSERT_NE(rowCnt, nullptr);
        const auto icon = rowCnt->childByName("missionIcon");
        const auto value =
            std::dynamic_pointer_cast<TextField>(rowCnt->childByName("missionValueTf"));
        const auto pct =
            std::dynamic_pointer_cast<TextField>(rowCnt->childByName("missionCompletenessTf"));
        ASSERT_TRUE(icon && value && pct);
        EXPECT_FLOAT_EQ(pct->y, icon->height());
        // Half a pixel of slack lets the text be placed on a whole pixel. The target's box below
        // reaches 10 px past the icon on both sides, which leaves room for texts wider than the
        // icon.
        EXPECT_NEAR(pct->x + pct->width() / 2.0f, icon->width() / 2.0f, 0.5f);
        EXPECT_FLOAT_EQ(value->x, -10.0f);
        EXPECT_FLOAT_EQ(value->width(), icon->width() + 20.0f);
        EXPECT_EQ(value->vAlign(), VAlign::Bottom);
    }
    if (panelW == 440.0f) {
        EXPECT_FLOAT_EQ(s["missions"][0]["x"].get<float>(), 63.0f);
        EXPECT_FLOAT_EQ(s["missions"][3]["x"].get<float>(), 345.0f);
    }
}

TEST_F(GamePausedPopupTest, EachPauseRereadsTheMissionsFromTheRecord) {
    showPaused();
    EXPECT_EQ(state()["missions"][3]["percent"], "0%");
    popup->hidePopup();
    h.ms(400);
    // Stage 1 of mission 4 asks for 25, so 5 launches give 20%. The old "0%" would remain if the
    // rows were filled only once.
    setMission(4, 1, 5);  // a launch credited between the two pauses
    showPaused();
    EXPECT_EQ(state()["missions"][3]["target"], "x25");
    EXPECT_EQ(state()["missions"][3]["percent"], "20%");
}

TEST_F(GamePausedPopupTest, ATouchOnAMissionRowClicksAndAsksForTheMissionsPopup) {
    int rows = 0;
    popup->onMissionRowTouched = [&] { ++rows; };
    showPaused();
    h.ms(400);
    // A row press neither hides the popup nor turns its input off, so four presses in a row all
    // count.
    for (int i = 0; i < 4; ++i) {
        pressAt(missionCentre(i));
    }
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(clicks, 4);
    EXPECT_TRUE(popup->isOpen());  // it stays up under the missions popup
    EXPECT_TRUE(events.empty());

    popup->onMissionRowTouched = nullptr;  // no missions popup wired: only the click
    pressAt(missionCentre(0));
    EXPECT_EQ(clicks, 5);
}

TEST_F(GamePausedPopupTest, InGameOverTheHiddenMissionRowsCannotBeTouched) {
    int rows = 0;
    popup->onMissionRowTouched = [&] { ++rows; };
    showPaused();
    h.ms(400);
    // Taken while the rows are visible and used after game over has settled in the same place. It
    // lies at 159 + 15 = 174 in the panel, above the game over buttons at 189, so the press cannot
    // land on one of them instead.
    const Point where = missionCentre(1);
    popup->showGameOver(270.0f, GamePausedPopupInfo{1.0, 2.0, 3}, nullptr, nullptr);
    h.ms(400);
    pressAt(where);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(GamePausedPopupTest, ShowingItWhileUpRelaysItAndSlidesInAgainFromAbove) {
    showPaused();
    h.ms(400);
    EXPECT_FLOAT_EQ(state()["panelY"].get<float>(), std::floor(270.0f / 2 - panelH / 2 + 0.5f));
    popup->showGameOver(270.0f, GamePausedPopupInfo{9.0, 8.0, 7}, nullptr, nullptr);
    json s = state();
    // The panel jumps to its start, 5 px clear of the top edge, inside the call itself. It is
    // cached only while it slides, and its buttons stay off until it has landed.
    EXPECT_FLOAT_EQ(s["panelY"].get<float>(), -panelH - 5.0f);
    EXPECT_EQ(s["btn1"]["enabled"], false);
    EXPECT_TRUE(s["cached"].get<bool>());
    EXPECT_EQ(s["hits"]["text"], "7");
    h.ms(400);
    s = state();
    EXPECT_EQ(s["btn1"]["enabled"], true);
    EXPECT_FALSE(s["cached"].get<bool>());
    EXPECT_FLOAT_EQ(s["dimAlpha"].get<float>(), 0.85f);
    EXPECT_FLOAT_EQ(s["panelAlpha"].get<float>(), 1.0f);
    // Across, both halves are floored separately; down, the result is rounded to the nearest
    // pixel. A 440-wide panel lands at 240 - 220 = 20.
    EXPECT_FLOAT_EQ(s["panelX"].get<float>(), std::floor(480.0f / 2) - std::floor(panelW / 2));
    EXPECT_FLOAT_EQ(s["panelY"].get<float>(), std::floor(270.0f / 2 - panelH / 2 + 0.5f));
}

TEST_F(GamePausedPopupTest, HidingReturnsTheWaitAndLeavesTheStageOnlyWithTheDimLayer) {
    // Serves as a count and as an index: a child added on top of `before` others sits at index
    // `before`.
    const std::size_t before = h.engine().stage().numChildren();
    showPaused();
    h.ms(400);
    EXPECT_EQ(h.engine().stage().childAt(before).get(), popup.get());  // on top
    // The return value is the slide-out time in seconds, for a caller to wait on. With false, the
    // panel leaves but the dim layer and the popup stay on stage; the second, full hide takes the
    // same 0.4 s although the panel is already out of sight.
    EXPECT_DOUBLE_EQ(popup->hidePopup(false), 0.4);
    EXPECT_TRUE(state()["cached"].get<bool>());
    h.ms(600);
    json s = state();
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(s["dimVisible"], true);
    EXPECT_FLOAT_EQ(s["panelY"].get<float>(), -panelH - 5.0f);
    EXPECT_FLOAT_EQ(s["panelAlpha"].get<float>(), 0.2f);

    EXPECT_DOUBLE_EQ(popup->hidePopup(), 0.4);
    h.ms(400);
    s = state();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(s["open"], false);
    EXPECT_EQ(s["dimVisible"], false);
    EXPECT_FLOAT_EQ(s["dimAlpha"].get<float>(), 0.0f);
    EXPECT_EQ(h.engine().stage().numChildren(), before);
}

TEST_F(GamePausedPopupTest, AnUnusableBandFallsBackToTheDefaultWithALogLine) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(), 0.0f, -80.0f};
    for (const float band : bad) {
        SCOPED_TRACE(band);
        warnings.clear();
        popup->showPopup(band, "gamePausedTitle", "homeBtn", "", nullptr, nullptr,
                         GamePausedPopupInfo{1.0, 2.0, -1});
        h.ms(400);
        // The default band is the 320 base height less 50, which is the 270 the other tests pass,
        // so the panel lands where it normally does. Exactly one line is logged for each showing.
        EXPECT_FLOAT_EQ(state()["panelY"].get<float>(),
                        std::floor((320.0f - 50.0f) / 2 - panelH / 2 + 0.5f));
        EXPECT_EQ(warnings.size(), 1u);
    }
}

}  // namespace
}  // namespace pf
