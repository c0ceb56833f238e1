/*
 * Lays out one row per mission in the constructor and writes the texts later, when the popup is
 * shown. A showing calls beginShowing(), which disables the close button and settles the usable
 * height, then fillRows(), then slideIn(). The row's index is the mission's index throughout: it
 * picks the icon, the stage and the wording. The two text builders are static and read the
 * progress from Missions, so they work without a popup.
 */
#include "MissionsPopup.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "progress/Missions.h"

namespace pf {

static_assert(MissionsPopup::MISSIONS_INFO.size() == Missions::COUNT);

MissionsPopup::MissionsPopup(Engine& engine)
    : PanelPopup(engine, {.name = "MissionsPopup",
                          .logTag = "MISSIONS POPUP",
                          .background = "missions_bg",
                          .dimAlpha = BLACK_BG_ALPHA,
                          .width = PANEL_WIDTH}) {
    AssetRegistry& assets = engine.assets();
    // The base class has already stretched the background to PANEL_WIDTH, so this is 440 and not
    // the picture's own width.
    const float panelW = background().width();

    _title = std::make_shared<Image>(&assets.frame("missionsTitle"));
    _title->x = roundHalfUp(panelW / 2.0f - _title->width() / 2.0f);
    _title->y = TITLE_Y;
    panel().addChild(_title);

    const Font* descriptionFont = assets.font("munroSmall_missionsText");
    const Font* rewardFont = assets.font("munroSmall_popupText");
    // From the text's left edge to the panel's right edge: 440 - 75 = 365 points.
    const float textW = panelW - TEXT_X;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        Row& row = _rows[i];
        // Icon tops fall at 55, 93, 131 and 169. The frame names count from 1, so row 0 shows
        // "mission1".
        const float rowY = FIRST_ROW_Y + ROW_STEP * static_cast<float>(i);
        row.icon = std::make_shared<Image>(&assets.frame("mission" + std::to_string(i + 1)));
        row.icon->x = ICON_X;
        row.icon->y = rowY;
        panel().addChild(row.icon);

        row.description = std::make_shared<TextField>(textW, DESCRIPTION_HEIGHT, "",
                                                      descriptionFont, 22.0f, Color::hex(0xFFFFFF));
        row.description->setAlign(HAlign::Left, VAlign::Center);
        row.description->x = TEXT_X;
        row.description->y = rowY - 2.0f;
        row.description->touchable = false;
        panel().addChild(row.description);

        row.reward = std::make_shared<TextField>(textW, REWARD_HEIGHT, "", rewardFont, 18.0f,
                                                 Color::hex(0x666B7B));
        row.reward->setAlign(HAlign::Left, VAlign::Center);
        row.reward->x = TEXT_X;
        // Placed from the description, so the two lines move together. In row 0 the description
        // starts at 53 and the reward at 53 + 25 - 7 = 71.
        row.reward->y = row.description->y + DESCRIPTION_HEIGHT - REWARD_OVERLAP;
        row.reward->touchable = false;
        panel().addChild(row.reward);
    }

    _closeBtn = std::make_shared<Button>(&assets.frame("popupCloseBtn"),
                                         &assets.frame("popupCloseBtnDown"));
    _closeBtn->x = roundHalfUp(panelW / 2.0f - _closeBtn->width() / 2.0f);
    _closeBtn->y = background().height() - CLOSE_FROM_BOTTOM;
    // Has to be a member: the button's slot refers to this very object each time it is pressed,
    // long after the constructor has returned.
    _closeAction = [this] { hidePopup(); };
    addPanelButton(_closeBtn, _closeAction);
    panel().addChild(_closeBtn);
}

// Joins the wording of the mission with the current stage's target and the percentage. A target of
// 50 at 20 percent reads "COLLECT 50 ORBS (20%)".
std::string MissionsPopup::descriptionText(int missionIndex) {
    const MissionLadder::Stage stage = Missions::currentStage(missionIndex);
    const std::string target = std::to_string(stage.target);
    const std::string percent = " (" + std::to_string(Missions::percent(missionIndex)) + "%)";
    // Row i is mission i: the enumerators are declared in index order.
    switch (static_cast<Mission>(missionIndex)) {
        case Mission::CollectOrbs:
            return "COLLECT " + target + " ORBS" + percent;
        case Mission::BuyHearts:
            // Stage 0 asks for one heart: its progress is always 0 between credits.
            if (Missions::stage(missionIndex) == 0) {
                return "BUY AN EXTRA LIFE HEART (0%)";
            }
            return "BUY " + target + " EXTRA LIFE HEARTS" + percent;
        case Mission::AttackCell:
            return "ATTACK THE CANCER CELL " + target + " TIMES" + percent;
        case Mission::PlayGames:
            return "PLAY " + target + " GAMES" + percent;
    }
    // Reached only when the index matches no enumerator, as each case returns. The caller then
    // gets an empty text and the log names the index.
    Log::error("MISSIONS POPUP: no mission with index " + std::to_string(missionIndex));
    return "";
}

std::string MissionsPopup::rewardText(int missionIndex) {
    return std::to_string(Missions::currentStage(missionIndex).reward) + " ORBS REWARD";
}

// Overwrites both texts of each row from the progress at this moment. Nothing else in the class
// sets them, so they stay as they are until the next showing.
void MissionsPopup::fillRows() {
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const int mission = static_cast<int>(i);
        _rows[i].description->setText(descriptionText(mission));
        _rows[i].reward->setText(rewardText(mission));
    }
}

void MissionsPopup::showPopup(float availableHT) {
    const float band = beginShowing(availableHT);
    // Comes before slideIn(), which turns the panel into a single cached picture for the movement:
    // the new texts have to be in place by then.
    fillRows();
    slideIn(band);
}

void MissionsPopup::dumpContents(nlohmann::json& out) const {
    nlohmann::json rows = nlohmann::json::array();
    for (const Row& row : _rows) {
        // The texts are read back from the fields rather than built again, so the dump tells what
        // the popup displays even if the progress has changed since it was filled. An icon without
        // a frame gives an empty name.
        rows.push_back({{"icon", row.icon->frame() ? row.icon->frame()->name : ""},
                        {"description", row.description->text()},
                        {"reward", row.reward->text()},
                        {"iconX", row.icon->x},
                        {"iconY", row.icon->y},
                        {"descriptionY", row.description->y},
                        {"rewardY", row.reward->y}});
    }
    out["rows"] = rows;
    // Enabled is false while the panel slides in or out, which tells a popup that is still moving
    // from one that answers.
    out["close"] = {{"enabled", _closeBtn->enabled()},
                    {"x", _closeBtn->x},
                    {"y", _closeBtn->y},
                    {"width", _closeBtn->width()},
                    {"height", _closeBtn->height()}};
    out["panelWidth"] = background().width();
    out["panelHeight"] = background().height();
}

}  // namespace pf
