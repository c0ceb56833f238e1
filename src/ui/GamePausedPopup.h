#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/TextField.h"
#include "engine/Timers.h"
#include "ui/GamePausedPopupInfo.h"
#include "ui/PanelPopup.h"

namespace pf {

class Engine;

/// The panel with a run's figures, in two modes chosen by the figures it is shown with:
/// paused (beatUp < 0: distance, orbs, the four missions' progress; home and resume) and
/// game over (distance, orbs, the fight's hits; home and replay). It slides in from above
/// the screen over a dimming layer, in screen points, above everything else.
///
/// Main builds one after the assets are loaded and keeps it until the app exits; it must be
/// owned by a std::shared_ptr, since showing it puts it on the stage. The engine must
/// outlive it. The buttons and the mission rows only answer between the end of the
/// slide-in and the start of the slide-out; a press plays "btnClick" and then runs that
/// button's callback, which is what hides the popup, never the press.
class GamePausedPopup : public PanelPopup {
  public:
    explicit GamePausedPopup(Engine& engine);
    ~GamePausedPopup() override;

    /// Lays the panel out for `info` and slides it in, centred in the band of `availableHT`
    /// points from the top of the screen (-1: the screen height less 50). An empty title
    /// hides the title, an empty picture name hides that button (its pressed picture is the
    /// name + "Down"); the callbacks replace those of any earlier showing. Shown while it is
    /// already up or sliding, it re-lays its contents and slides in again from above the
    /// screen. A resume still waiting from the last showing is cancelled.
    void showPopup(float availableHT, const std::string& title, const std::string& btn1TextureName,
                   const std::string& btn2TextureName, std::function<void()> btn1Function,
                   std::function<void()> btn2Function, const GamePausedPopupInfo& info);

    /// The run's pause: "gamePausedTitle" with "homeBtn" and "resumeGameBtn".
    /// Home: `beforeLeaving` (the run hands over its orbs and the record is kept), the popup
    /// hides, then `goBackToHome`. Resume: the popup hides and
    /// `resumeRun` runs RESUME_DELAY_MS after the hide's returned time (600 ms after the
    /// press). Any callback may be null.
    void showPaused(float availableHT, double score, double dist,
                    std::function<void()> beforeLeaving, std::function<void()> goBackToHome,
                    std::function<void()> resumeRun);

    /// The end of the fight: "gameOverTitle" with "homeBtn" and "replayBtn". Home hides the
    /// popup and runs `goBackToHome`; replay hides it and runs `startNewGame`. A negative
    /// `info.beatUp` is shown as 0 hits: this panel is the game-over one.
    void showGameOver(float availableHT, const GamePausedPopupInfo& info,
                      std::function<void()> goBackToHome, std::function<void()> startNewGame);

    /// Runs, after "btnClick", when a touch begins on a mission row while the panel is up
    /// (only the pause mode shows the rows). Main opens the missions popup above this one
    /// from it. Empty by default: the touch then only clicks.
    std::function<void()> onMissionRowTouched;

    /// Milliseconds between the end of the resume hide and the run going on.
    static constexpr double RESUME_DELAY_MS = 200.0;
    /// Alpha of the dimming layer while the popup shows.
    static constexpr float BLACK_BG_ALPHA = 0.85f;
    /// Layout in the panel, points from the top left of "storePopupBg".
    static constexpr float LABEL_X = 32.0f;
    static constexpr float DISTANCE_Y = 57.0f;
    static constexpr float ORBS_Y = 90.0f;
    static constexpr float HITS_Y = 122.0f;
    static constexpr float ROW_HEIGHT = 33.0f;
    static constexpr float VALUE_GAP = 10.0f;
    static constexpr float ORB_ICON_GAP = 7.0f;
    static constexpr float MISSIONS_Y_BUILT = 123.0f;
    static constexpr float MISSIONS_Y_PAUSED = 159.0f;
    /// Width the mission rows are spaced for.
    static constexpr float MISSION_ICON_W = 31.0f;
    static constexpr float BUTTONS_Y_GAME_OVER = 189.0f;
    static constexpr float BUTTONS_Y_PAUSED = 219.0f;
    /// Margin left and right of a pair of buttons.
    static constexpr float BUTTON_MARGIN = 15.0f;
    static constexpr int MISSION_COUNT = 4;

    /// Enter: resume on the pause panel, replay on the game-over panel (button 2), once the
    /// panel answers.
    void pressPrimary() { _btn2->trigger(); }

  private:
    enum class Mode { None, Paused, GameOver };

    /// A label and the value text to its right.
    struct FigureRow {
        std::shared_ptr<TextField> label;
        std::shared_ptr<TextField> value;
    };
    /// One mission's icon, target and percentage.
    struct MissionRow {
        std::shared_ptr<Container> row;
        std::shared_ptr<Image> icon;
        std::shared_ptr<TextField> target;
        std::shared_ptr<TextField> percent;
    };

    /// "mode" ("none" before the first showing, "paused", "gameOver"), "title" (picture
    /// name), "titleVisible", "titleX"; "distance", "orbs", "hits" (each {label, text,
    /// visible, x, y, labelX} for the value text, in the panel); "orbIcon" {x, y};
    /// "missions" (four rows {visible, x, y, icon, target, percent, percentX, percentY});
    /// "btn1", "btn2"; "resumePending".
    void dumpContents(nlohmann::json& out) const override;
    FigureRow makeFigureRow(const std::string& label, float y);
    void buildMissionRows();
    void refreshMissionRows();
    void placeFigureRow(FigureRow& row, float y, bool visible);
    void placeOrbIcon();
    void placeButtons();
    void onMissionRow();

    std::shared_ptr<Image> _title;
    FigureRow _distance;
    FigureRow _orbs;
    FigureRow _hits;
    std::shared_ptr<Image> _orbIcon;
    std::array<MissionRow, MISSION_COUNT> _missions;
    std::shared_ptr<Button> _btn1;
    std::shared_ptr<Button> _btn2;
    std::function<void()> _btn1Function;
    std::function<void()> _btn2Function;
    Mode _mode = Mode::None;
    std::string _titleTexture;  ///< picture names of this showing, for dumps
    std::string _btn1Texture;
    std::string _btn2Texture;
    Timers::Id _resumeTimer = 0;
};

}  // namespace pf
