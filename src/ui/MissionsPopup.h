#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/TextField.h"
#include "progress/MissionLadder.h"
#include "progress/Missions.h"
#include "ui/PanelPopup.h"

namespace pf {

class Engine;

/// The list of the four missions with the current stage's target, progress in percent and
/// reward, sliding in from above the screen over a dimming layer, with one close button.
///
/// Main builds one after the assets are loaded and keeps it until the app exits; it must be
/// owned by a std::shared_ptr, since showing it puts it on the stage. The engine must
/// outlive it. The rows are filled from the player record on every showPopup() and do not
/// follow the record while the popup is open. The close button answers only between the
/// end of the slide-in and the start of the slide-out; it plays "btnClick" and hides.
class MissionsPopup : public PanelPopup {
  public:
    /// The missions table, Missions::LADDERS under the name the screens know it by: an alias,
    /// not a copy.
    static constexpr const std::array<MissionLadder, Missions::COUNT>& MISSIONS_INFO =
        Missions::LADDERS;

    explicit MissionsPopup(Engine& engine);

    /// Fills the rows and shows the popup in the band of `availableHT` points from the top
    /// of the screen (-1: the screen height less 50), on top of everything on the stage.
    /// Called while open or sliding out, it refills and slides in again from above.
    void showPopup(float availableHT = -1);

    /// Enter: the close button, once the popup answers.
    void pressPrimary() { _closeBtn->trigger(); }

    /// The texts of a mission's row for the record as it is now.
    [[nodiscard]] static std::string descriptionText(int missionIndex);
    [[nodiscard]] static std::string rewardText(int missionIndex);

    static constexpr float BLACK_BG_ALPHA = 0.7f;
    static constexpr float PANEL_WIDTH = 440.0f;
    /// Rows: first icon top, step between rows, icon and text left edges (panel points).
    static constexpr float FIRST_ROW_Y = 55.0f;
    static constexpr float ROW_STEP = 38.0f;
    static constexpr float ICON_X = 28.0f;
    static constexpr float TEXT_X = 75.0f;
    static constexpr float DESCRIPTION_HEIGHT = 25.0f;
    static constexpr float REWARD_HEIGHT = 21.0f;
    /// The reward line starts this far above the bottom of the description line.
    static constexpr float REWARD_OVERLAP = 7.0f;
    /// The close button's top lies this far above the bottom of the background.
    static constexpr float CLOSE_FROM_BOTTOM = 35.0f;

  private:
    struct Row {
        std::shared_ptr<Image> icon;
        std::shared_ptr<TextField> description;
        std::shared_ptr<TextField> reward;
    };

    /// "rows" (four of {"icon", "description", "reward", "iconX", "iconY", "descriptionY",
    /// "rewardY"}, positions in the panel), "close" (enabled, x, y, width, height),
    /// "panelWidth", "panelHeight".
    void dumpContents(nlohmann::json& out) const override;
    void fillRows();

    std::shared_ptr<Image> _title;
    std::array<Row, 4> _rows;
    std::shared_ptr<Button> _closeBtn;
    /// What the close button runs: hidePopup().
    std::function<void()> _closeAction;
};

}  // namespace pf
