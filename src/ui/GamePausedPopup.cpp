/*
 * Builds and drives one panel that serves as both the pause screen and the game-over screen. The
 * constructor creates every picture, text and button once; showPopup() then refills them for one
 * of the two modes, with showPaused() and showGameOver() supplying the titles and button actions.
 * A negative hit count selects the pause form. Resuming takes two steps: the panel is hidden, then
 * a timer calls the run's callback. The timer's id is non-zero while it waits, and showing the
 * popup again or destroying it cancels the timer.
 */
#include "GamePausedPopup.h"

#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "progress/Missions.h"

namespace pf {

// The mission loops pass their index straight to Missions, so the number of rows has to match the
// number of missions there.
static_assert(GamePausedPopup::MISSION_COUNT == Missions::COUNT);

namespace {

/// A whole number of any size as text; -0 is written 0.
std::string wholeText(double whole) {
    // The largest double has 309 digits before the point, so 400 characters hold any finite value
    // with its sign and terminator.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", whole + 0.0);
    return buf;
}

/// Orbs are shown as the whole number at or below the count.
std::string orbsText(double score) {
    // printf would write "nan" or "inf" into the panel, so such a count is replaced before it is
    // formatted.
    if (!std::isfinite(score)) {
        Log::warning("GAME PAUSED POPUP: orb count is not a finite number, showing 0");
        return "0";
    }
    return wholeText(std::floor(score));
}

/// Metres with at most two decimals and no trailing zeros: 120.5 m, 120 m.
std::string distanceText(double dist) {
    if (!std::isfinite(dist)) {
        Log::warning("GAME PAUSED POPUP: distance is not a finite number, showing 0");
        return "0 m";
    }
    char buf[400];
    // The text has two decimals at first, so trimming zeros stops at the point at the latest:
    // 120.50 becomes 120.5, and 100.00 becomes "100." and then 100 without losing its own zeros.
    std::snprintf(buf, sizeof buf, "%.2f", dist);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    // A tiny negative distance ends up here: -0.001 prints as "-0.00", is trimmed to "-0" and is
    // shown as 0.
    if (s == "-0") {
        s = "0";
    }
    return s + " m";
}

}  // namespace

GamePausedPopup::GamePausedPopup(Engine& engine)
    : PanelPopup(engine, {.name = "GamePausedPopup",
                          .logTag = "GAME PAUSED POPUP",
                          .background = "storePopupBg",
                          .dimAlpha = BLACK_BG_ALPHA}) {
    AssetRegistry& assets = engine.assets();

    // The panel is first built in its game-over form; showPopup() replaces the title, button
    // pictures and heights before each slide-in.
    _titleTexture = "gameOverTitle";
    _title = std::make_shared<Image>(&assets.frame(_titleTexture));
    _title->x = roundHalfUp(background().width() / 2.0f - _title->width() / 2.0f);
    _title->y = TITLE_Y;
    _title->touchable = false;
    panel().addChild(_title);

    _distance = makeFigureRow("DISTANCE TRAVELED:", DISTANCE_Y);
    _orbs = makeFigureRow("ORBS COLLECTED:", ORBS_Y);
    _hits = makeFigureRow("CANCER BEATEN TO PULP:", HITS_Y);

    _orbIcon = std::make_shared<Image>(&assets.frame("blue tit bigger"));
    _orbIcon->touchable = false;
    panel().addChild(_orbIcon);
    // The icon's place depends on the orb value's bounds, so the figure rows must exist before
    // this call.
    placeOrbIcon();

    buildMissionRows();

    _btn1Texture = "homeBtn";
    _btn2Texture = "replayBtn";
    _btn1 =
        std::make_shared<Button>(&assets.frame(_btn1Texture), &assets.frame(_btn1Texture + "Down"));
    _btn1->name = "gamePausedBtn1";
    _btn1->y = BUTTONS_Y_GAME_OVER;
    // showPopup() assigns a new action to _btn1Function at each showing without registering the
    // button again; the second button works the same way.
    addPanelButton(_btn1, _btn1Function);
    panel().addChild(_btn1);
    _btn2 =
        std::make_shared<Button>(&assets.frame(_btn2Texture), &assets.frame(_btn2Texture + "Down"));
    _btn2->name = "gamePausedBtn2";
    _btn2->y = BUTTONS_Y_GAME_OVER;
    addPanelButton(_btn2, _btn2Function);
    panel().addChild(_btn2);
    placeButtons();
}

GamePausedPopup::~GamePausedPopup() {
    // The resume timer and the rows' slots hold `this`; none may outlive the popup.
    if (_resumeTimer != 0) {
        engine().timers().cancel(_resumeTimer);
    }
    for (MissionRow& m : _missions) {
        m.row->touched.removeAll();
    }
}

// Creates a label and its value, adds both to the panel and shows them at height `y`. The value
// starts as "0" until showPopup() sets the real figure.
GamePausedPopup::FigureRow GamePausedPopup::makeFigureRow(const std::string& label, float y) {
    AssetRegistry& assets = engine().assets();
    const auto line = [](const std::string& text, const Font* font, Color color) {
        auto tf = std::make_shared<TextField>(0.0f, ROW_HEIGHT, text, font, 20.0f, color);
        tf->setAlign(HAlign::Left, VAlign::Center);
        // The field is created with width 0 and grows with its text, which is what makes the
        // label's width usable for placing the value.
        tf->setAutoSize(TextField::AutoSize::Horizontal);
        tf->touchable = false;
        return tf;
    };
    FigureRow row;
    row.label = line(label, assets.font("munro_endGameTf"), Color::hex(0x003C58));
    row.label->x = LABEL_X;
    panel().addChild(row.label);
    row.value = line("0", assets.font("munro_pinkBorder"), Color::hex(0xFFFFFF));
    // The labels never change, so neither does where the values begin.
    row.value->x = std::ceil(row.label->x + row.label->width() + VALUE_GAP);
    panel().addChild(row.value);
    placeFigureRow(row, y, true);
    return row;
}

void GamePausedPopup::placeFigureRow(FigureRow& row, float y, bool visible) {
    row.label->y = y;
    row.value->y = y;
    row.label->visible = visible;
    row.value->visible = visible;
}

// Puts the icon to the right of the orb value and centres it on the value's height. It has to run
// again whenever the value's text or row position changes, because a longer number moves the icon.
void GamePausedPopup::placeOrbIcon() {
    const Rect value = _orbs.value->bounds();
    _orbIcon->x = roundHalfUp(value.x + value.w + ORB_ICON_GAP);
    _orbIcon->y = roundHalfUp(value.y + value.h / 2.0f - _orbIcon->height() / 2.0f);
}

void GamePausedPopup::buildMissionRows() {
    AssetRegistry& assets = engine().assets();
    // The width left over by the icons is divided by five, and that share is used both as the left
    // edge and as the space between neighbouring rows.
    const float g = roundHalfUp((background().width() - MISSION_COUNT * MISSION_ICON_W) / 5.0f);
    float x = g;
    for (int i = 0; i < MISSION_COUNT; ++i) {
        MissionRow& m = _missions[static_cast<std::size_t>(i)];
        m.row = std::make_shared<Container>();
        m.row->name = "mission" + std::to_string(i + 1) + "Row";
        m.row->x = x;
        m.row->y = MISSIONS_Y_BUILT;
        x = roundHalfUp(x + MISSION_ICON_W + g);

        m.icon = std::make_shared<Image>(&assets.frame("mission" + std::to_string(i + 1)));
        m.icon->name = "missionIcon";
        m.row->addChild(m.icon);

        const float iconW = m.icon->width();
        const float iconH = m.icon->height();
        // The field is 20 wider than the icon and starts 10 to its left, so the text can overhang
        // evenly: over an icon 60 wide it runs from -10 to 70 and stays centred.
        m.target = std::make_shared<TextField>(iconW + 20.0f, iconH, "",
                                               assets.font("colfaxBold_missions"), 13.0f,
                                               Color::hex(0xFFFFFF));
        m.target->name = "missionValueTf";
        m.target->setAlign(HAlign::Center, VAlign::Bottom);
        m.target->x = -10.0f;
        m.row->addChild(m.target);

        m.percent = std::make_shared<TextField>(
            0.0f, 0.0f, "", assets.font("munroSmall_missionsText"), 22.0f, Color::hex(0xFFFFFF));
        m.percent->name = "missionCompletenessTf";
        m.percent->setAlign(HAlign::Left, VAlign::Top);
        // The size follows the text, so the x position is left to refreshMissionRows(), which
        // knows the text.
        m.percent->setAutoSize(TextField::AutoSize::Both);
        m.percent->y = iconH;
        m.row->addChild(m.percent);

        m.row->touched.add([this](const Touch& t) {
            // Only the start of a touch counts, so moving or lifting the finger does not call the
            // handler again.
            if (t.phase == TouchPhase::Began) {
                onMissionRow();
            }
        });
        panel().addChild(m.row);
    }
    refreshMissionRows();
}

// Reads the current stage and progress of each mission anew. The percentage is centred under its
// icon after its text is set, because "5%" and "100%" differ in width.
void GamePausedPopup::refreshMissionRows() {
    for (int i = 0; i < MISSION_COUNT; ++i) {
        MissionRow& m = _missions[static_cast<std::size_t>(i)];
        // Appended rather than "x" + std::to_string(...), which g++ 12 warns about wrongly.
        std::string target = "x";
        target += std::to_string(Missions::currentStage(i).target);
        m.target->setText(target);
        m.percent->setText(std::to_string(Missions::percent(i)) + "%");
        m.percent->x = roundHalfUp(m.icon->width() / 2.0f - m.percent->width() / 2.0f);
    }
}

void GamePausedPopup::showPopup(float availableHT, const std::string& title,
                                const std::string& btn1TextureName,
                                const std::string& btn2TextureName,
                                std::function<void()> btn1Function,
                                std::function<void()> btn2Function,
                                const GamePausedPopupInfo& info) {
    // The returned band is kept for slideIn() at the end; everything between the two calls
    // prepares the panel for this showing.
    const float band = beginShowing(availableHT);
    if (_resumeTimer != 0) {
        // Shown again before the last resume ran (paused again): the run stays paused.
        engine().timers().cancel(_resumeTimer);
        _resumeTimer = 0;
    }

    _orbs.value->setText(orbsText(info.score));
    _distance.value->setText(distanceText(info.dist));
    // Zero is a valid game-over result, so only a negative count means paused: 0 shows the hits
    // row with "0", -1 hides it and shows the missions.
    const bool gameOver = info.beatUp >= 0;
    _mode = gameOver ? Mode::GameOver : Mode::Paused;
    placeFigureRow(_distance, DISTANCE_Y, true);
    placeFigureRow(_orbs, ORBS_Y, true);
    placeFigureRow(_hits, HITS_Y, gameOver);
    float buttonsY = BUTTONS_Y_GAME_OVER;
    if (gameOver) {
        _hits.value->setText(std::to_string(info.beatUp));
        for (MissionRow& m : _missions) {
            m.row->visible = false;
        }
    } else {
        buttonsY = BUTTONS_Y_PAUSED;
        // Progress may have changed since the last pause, so the rows are refreshed before they
        // are shown. In the game-over form they are hidden and need no refresh.
        refreshMissionRows();
        for (MissionRow& m : _missions) {
            m.row->y = MISSIONS_Y_PAUSED;
            m.row->visible = true;
        }
    }
    // This follows the new orb text, whose width decides where the icon goes.
    placeOrbIcon();

    _titleTexture = title;
    if (title.empty()) {
        _title->visible = false;
    } else {
        _title->setFrame(&engine().assets().frame(title));
        // Titles can differ in width, so the centring is repeated for each new picture.
        _title->x = roundHalfUp(background().width() / 2.0f - _title->width() / 2.0f);
        _title->visible = true;
    }

    setButtonPicture(*_btn1, btn1TextureName);
    setButtonPicture(*_btn2, btn2TextureName);
    _btn1->y = buttonsY;
    _btn2->y = buttonsY;
    _btn1Texture = btn1TextureName;
    _btn2Texture = btn2TextureName;
    // The widths and visibility of the buttons decide their places, so this comes after the
    // pictures are set.
    placeButtons();

    _btn1Function = std::move(btn1Function);
    _btn2Function = std::move(btn2Function);

    slideIn(band);
}

void GamePausedPopup::showPaused(float availableHT, double score, double dist,
                                 std::function<void()> beforeLeaving,
                                 std::function<void()> goBackToHome,
                                 std::function<void()> resumeRun) {
    // The order is fixed: `before` runs while the popup is still up, then the popup starts to
    // hide, and `leave` comes last.
    auto home = [this, before = std::move(beforeLeaving), leave = std::move(goBackToHome)] {
        if (before) {
            before();
        }
        hidePopup();
        if (leave) {
            leave();
        }
    };
    auto resume = [this, resumeRun = std::move(resumeRun)] {
        // hidePopup() returns the length of the slide-out in seconds. A slide of 0.3 s gives 300
        // ms plus RESUME_DELAY_MS, so the run continues only after the panel has left.
        const double waitMs = hidePopup() * 1000.0 + RESUME_DELAY_MS;
        if (_resumeTimer != 0) {
            engine().timers().cancel(_resumeTimer);  // one resume per showing
        }
        _resumeTimer = engine().timers().after(waitMs, [this, resumeRun] {
            // The id is cleared before the callback, so a run that pauses again from inside it
            // does not find a timer that has already fired.
            _resumeTimer = 0;
            if (resumeRun) {
                resumeRun();
            }
        });
    };
    // The hit count of -1 is what makes showPopup() choose the pause form.
    showPopup(availableHT, "gamePausedTitle", "homeBtn", "resumeGameBtn", std::move(home),
              std::move(resume), GamePausedPopupInfo{score, dist, -1});
}

void GamePausedPopup::showGameOver(float availableHT, const GamePausedPopupInfo& info,
                                   std::function<void()> goBackToHome,
                                   std::function<void()> startNewGame) {
    GamePausedPopupInfo figures = info;
    // showPopup() would take a negative count for a pause, so it is raised to 0 here: -3 still
    // gives the game-over form, with "0" hits.
    if (figures.beatUp < 0) {
        Log::warning("GAME PAUSED POPUP: game over with " + std::to_string(figures.beatUp) +
                     " hits, showing 0");
        figures.beatUp = 0;
    }
    auto home = [this, leave = std::move(goBackToHome)] {
        hidePopup();
        if (leave) {
            leave();
        }
    };
    // Unlike resuming, a new game is started straight after the hide begins, without a timer.
    auto replay = [this, again = std::move(startNewGame)] {
        hidePopup();
        if (again) {
            again();
        }
    };
    showPopup(availableHT, "gameOverTitle", "homeBtn", "replayBtn", std::move(home),
              std::move(replay), figures);
}

void GamePausedPopup::placeButtons() {
    const float bgW = background().width();
    if (_btn1->visible && _btn2->visible) {
        // The free width is split into three equal gaps: left of, between and right of the
        // buttons, inside the margins. With a background of 400, margins of 20 and buttons of 100,
        // the gap is 160 / 3 cut to 53, so the buttons start at 73 and 226.
        const float g =
            std::trunc((bgW - 2.0f * BUTTON_MARGIN - _btn1->width() - _btn2->width()) / 3.0f);
        _btn1->x = roundHalfUp(BUTTON_MARGIN + g);
        _btn2->x = roundHalfUp(_btn1->x + _btn1->width() + g);
        return;
    }
    // At most one button is visible from here on, and it is centred: a width of 101 on a
    // background of 400 gives 200 - 50 = 150.
    const float half = std::trunc(bgW / 2.0f);
    if (_btn1->visible) {
        _btn1->x = half - std::trunc(_btn1->width() / 2.0f);
    }
    if (_btn2->visible) {
        _btn2->x = half - std::trunc(_btn2->width() / 2.0f);
    }
}

void GamePausedPopup::onMissionRow() {
    // Like the buttons, the rows wait for the slide-in: a touch while the panel leaves
    // would open the missions popup over a run that is resuming.
    if (interactive()) {
        // All the rows share this one callback, so it is not told which mission was touched.
        press(onMissionRowTouched);
    }
}

// Describes the panel's present state as JSON. The title and button names are the ones last asked
// for, so an empty title appears as an empty text with titleVisible false.
void GamePausedPopup::dumpContents(nlohmann::json& out) const {
    // A figure counts as visible only when both its label and its value are.
    const auto figure = [](const FigureRow& r) {
        return nlohmann::json{{"label", r.label->text()},
                              {"text", r.value->text()},
                              {"visible", r.value->visible && r.label->visible},
                              {"x", r.value->x},
                              {"y", r.value->y},
                              {"labelX", r.label->x}};
    };
    const char* mode = "none";
    if (_mode == Mode::Paused) {
        mode = "paused";
    } else if (_mode == Mode::GameOver) {
        mode = "gameOver";
    }
    out["mode"] = mode;
    out["title"] = _titleTexture;
    out["titleVisible"] = _title->visible;
    out["titleX"] = _title->x;
    out["distance"] = figure(_distance);
    out["orbs"] = figure(_orbs);
    out["hits"] = figure(_hits);
    out["orbIcon"] = nlohmann::json{{"x", _orbIcon->x}, {"y", _orbIcon->y}};
    nlohmann::json missions = nlohmann::json::array();
    for (const MissionRow& m : _missions) {
        missions.push_back(nlohmann::json{{"visible", m.row->visible},
                                          {"x", m.row->x},
                                          {"y", m.row->y},
                                          {"icon", m.icon->frame()->name},
                                          {"target", m.target->text()},
                                          {"percent", m.percent->text()},
                                          {"percentX", m.percent->x},
                                          {"percentY", m.percent->y}});
    }
    out["missions"] = missions;
    out["btn1"] = dumpButton(*_btn1, _btn1Texture);
    out["btn2"] = dumpButton(*_btn2, _btn2Texture);
    // True from the press on resume until its timer fires or is cancelled.
    out["resumePending"] = _resumeTimer != 0;
}

}  // namespace pf
