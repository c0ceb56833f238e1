#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/TextField.h"
#include "ui/PanelPopup.h"

namespace pf {

class Engine;

/// The desktop game service's own leaderboard screen: a title and the best ten scores of one
/// board, highest first, with one close button. Built on the panel popup: it slides in over
/// a dimming layer and the close button answers only while it is fully in.
///
/// Main builds it when the service first shows a board; it must be owned by a
/// std::shared_ptr. The rows are what the caller hands in; the popup knows no service.
class LeaderboardPopup : public PanelPopup {
  public:
    struct Row {
        std::string player;
        std::string score;
    };

    static constexpr std::size_t ROWS = 10;
    static constexpr float FIRST_ROW_Y = 52.0f;
    static constexpr float ROW_STEP = 18.0f;
    static constexpr float ROW_HEIGHT = 18.0f;
    static constexpr float CLOSE_FROM_BOTTOM = 38.0f;

    explicit LeaderboardPopup(Engine& engine);

    /// Shows `title` and up to ROWS `rows` (more are left out) in the band of `availableHT`
    /// points from the top of the screen; no rows shows "NO SCORES YET".
    void showPopup(float availableHT, const std::string& title, const std::vector<Row>& rows);

  private:
    struct Line {
        std::shared_ptr<TextField> rank;
        std::shared_ptr<TextField> player;
        std::shared_ptr<TextField> score;
    };

    /// "title", "rows" (the shown rows as {"rank", "player", "score"}), "close" (enabled).
    void dumpContents(nlohmann::json& out) const override;

    std::shared_ptr<Image> _titleBg;
    std::shared_ptr<TextField> _title;
    std::array<Line, ROWS> _lines;
    std::shared_ptr<Button> _closeBtn;
    std::function<void()> _closeAction;
};

}  // namespace pf
