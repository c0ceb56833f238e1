/*
 * Builds a score table once, with empty texts, and refills the same lines on each showing. The
 * constructor hangs the title, the lines and the close button on the base class's panel, so they
 * slide and fade with it. A showing has a fixed order: beginShowing() disables the button, the
 * texts are set, then slideIn() starts the movement and enables the button when it ends.
 */
#include "LeaderboardPopup.h"

#include "engine/Engine.h"
#include "engine/Rounding.h"

namespace pf {

LeaderboardPopup::LeaderboardPopup(Engine& engine)
    : PanelPopup(engine, {.name = "LeaderboardPopup",
                          .logTag = "LEADERBOARD POPUP",
                          .background = "storePopupBg",
                          .dimAlpha = 0.7f}) {
    AssetRegistry& assets = engine.assets();
    const float panelW = background().width();

    _titleBg = std::make_shared<Image>(&assets.frame("popupTitleBg"));
    _titleBg->x = roundHalfUp(panelW / 2.0f - _titleBg->width() / 2.0f);
    _titleBg->y = TITLE_Y;
    panel().addChild(_titleBg);
    _title = std::make_shared<TextField>(_titleBg->width(), _titleBg->height(), "",
                                         assets.font("8bitWonder_popupTitle"), 17.0f,
                                         Color::hex(0xFFFFFF));
    _title->setAlign(HAlign::Center, VAlign::Center);
    _title->x = _titleBg->x;
    _title->y = _titleBg->y;
    _title->touchable = false;
    panel().addChild(_title);

    const Font* font = assets.font("munroSmall_popupText");
    // The lines take their left edge and width from the title's background, so the table stays
    // aligned under it.
    const float left = _titleBg->x;
    const float width = _titleBg->width();
    auto text = [&](float x, float w, HAlign align, float y) {
        auto t = std::make_shared<TextField>(w, ROW_HEIGHT, "", font, 15.0f, Color::hex(0x666B7B));
        t->setAlign(align, VAlign::Center);
        t->x = x;
        t->y = y;
        t->touchable = false;
        panel().addChild(t);
        return t;
    };
    // Step and height are both 18, so the lines meet without overlapping: the first starts at 52,
    // the tenth at 52 + 18 * 9 = 214.
    for (std::size_t i = 0; i < ROWS; ++i) {
        const float y = FIRST_ROW_Y + ROW_STEP * static_cast<float>(i);
        // Right-aligned, so the dots of "9." and "10." fall under each other; the player's text
        // starts 10 points after this field ends.
        _lines[i].rank = text(left, 30.0f, HAlign::Right, y);
        _lines[i].player = text(left + 40.0f, width * 0.5f, HAlign::Left, y);
        _lines[i].score = text(left + width * 0.5f, width * 0.5f, HAlign::Right, y);
    }

    _closeBtn = std::make_shared<Button>(&assets.frame("popupCloseBtn"),
                                         &assets.frame("popupCloseBtnDown"));
    _closeBtn->name = "leaderboardCloseBtn";
    _closeBtn->x = roundHalfUp(panelW / 2.0f - _closeBtn->width() / 2.0f);
    _closeBtn->y = background().height() - CLOSE_FROM_BOTTOM;
    // addPanelButton() keeps a reference to this function, not a copy, so it has to be a member
    // that lives as long as the button's slot.
    _closeAction = [this] { hidePopup(); };
    addPanelButton(_closeBtn, _closeAction);
    panel().addChild(_closeBtn);
}

void LeaderboardPopup::showPopup(float availableHT, const std::string& title,
                                 const std::vector<Row>& rows) {
    const float band = beginShowing(availableHT);
    _title->setText(title);
    for (std::size_t i = 0; i < ROWS; ++i) {
        Line& line = _lines[i];
        if (i < rows.size()) {
            line.rank->setText(std::to_string(i + 1) + ".");
            line.player->setText(rows[i].player);
            line.score->setText(rows[i].score);
        } else {
            line.rank->setText("");
            line.player->setText(i == 0 && rows.empty() ? "NO SCORES YET" : "");
            line.score->setText("");
        }
    }
    slideIn(band);
}

void LeaderboardPopup::dumpContents(nlohmann::json& out) const {
    out["title"] = _title->text();
    nlohmann::json rows = nlohmann::json::array();
    for (const Line& line : _lines) {
        // An empty rank marks an unused line. The "NO SCORES YET" line has none either, so an
        // empty board gives an empty array.
        if (!line.rank->text().empty()) {
            rows.push_back({{"rank", line.rank->text()},
                            {"player", line.player->text()},
                            {"score", line.score->text()}});
        }
    }
    out["rows"] = rows;
    out["close"] = {{"enabled", _closeBtn->enabled()}};
}

}  // namespace pf
