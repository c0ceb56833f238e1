#include "MissionsPopup.h"

#include "ui/PopupMotion.h"

#include <cmath>

#include "app/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "progress/Missions.h"

namespace pf {

namespace {
/// Nearest whole point, halves upward (also for negative values).
float roundPoint(float v) {
    return std::floor(v + 0.5f);
}

float wholePart(float v) {
    return std::floor(v);
}
}  // namespace

MissionsPopup::MissionsPopup(Engine& engine) : _engine(engine) {
    name = "MissionsPopup";
    AssetRegistry& assets = engine.assets();

    _blackBg =
        std::make_shared<Quad>(Assets::realBaseWidth, Assets::realBaseHeight, Color::hex(0x000000));
    _blackBg->visible = false;
    _blackBg->alpha = 0.0f;
    addChild(_blackBg);

    _cnt = std::make_shared<Container>();
    addChild(_cnt);

    _bg = std::make_shared<Image>(&assets.frame("missions_bg"));
    _bg->setWidth(PANEL_WIDTH);
    _cnt->addChild(_bg);
    const float panelW = _bg->width();

    _title = std::make_shared<Image>(&assets.frame("missionsTitle"));
    _title->x = roundPoint(panelW / 2.0f - _title->width() / 2.0f);
    _title->y = TITLE_Y;
    _cnt->addChild(_title);

    const Font* descriptionFont = assets.font("munroSmall_missionsText");
    const Font* rewardFont = assets.font("munroSmall_popupText");
    const float textW = panelW - TEXT_X;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        Row& row = _rows[i];
        const float rowY = FIRST_ROW_Y + ROW_STEP * static_cast<float>(i);
        row.icon = std::make_shared<Image>(&assets.frame("mission" + std::to_string(i + 1)));
        row.icon->x = ICON_X;
        row.icon->y = rowY;
        _cnt->addChild(row.icon);

        row.description = std::make_shared<TextField>(textW, DESCRIPTION_HEIGHT, "",
                                                      descriptionFont, 22.0f, Color::hex(0xFFFFFF));
        row.description->setAlign(HAlign::Left, VAlign::Center);
        row.description->x = TEXT_X;
        row.description->y = rowY - 2.0f;
        row.description->touchable = false;
        _cnt->addChild(row.description);

        row.reward = std::make_shared<TextField>(textW, REWARD_HEIGHT, "", rewardFont, 18.0f,
                                                 Color::hex(0x666B7B));
        row.reward->setAlign(HAlign::Left, VAlign::Center);
        row.reward->x = TEXT_X;
        row.reward->y = row.description->y + DESCRIPTION_HEIGHT - REWARD_OVERLAP;
        row.reward->touchable = false;
        _cnt->addChild(row.reward);
    }

    _closeBtn = std::make_shared<Button>(&assets.frame("popupCloseBtn"),
                                         &assets.frame("popupCloseBtnDown"));
    _closeBtn->x = roundPoint(panelW / 2.0f - _closeBtn->width() / 2.0f);
    _closeBtn->y = _bg->height() - CLOSE_FROM_BOTTOM;
    _closeBtn->setEnabled(false);
    _closeBtn->triggered.add([this] { onClose(); });
    _cnt->addChild(_closeBtn);

    _cnt->x = 0.0f;
    _cnt->y = parkedY();
    _cnt->alpha = PARKED_ALPHA;
}

MissionsPopup::~MissionsPopup() {
    // Tweens hold `this`; none may outlive the popup.
    _engine.tweens().stopTarget(_cnt.get());
    _engine.tweens().stopTarget(_blackBg.get());
    _closeBtn->triggered.removeAll();
}

float MissionsPopup::parkedY() const {
    return -_bg->height() - 5.0f;
}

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
    Log::error("MISSIONS POPUP: no mission with index " + std::to_string(missionIndex));
    return "";
}

std::string MissionsPopup::rewardText(int missionIndex) {
    return std::to_string(Missions::currentStage(missionIndex).reward) + " ORBS REWARD";
}

void MissionsPopup::fillRows() {
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const int mission = static_cast<int>(i);
        _rows[i].description->setText(descriptionText(mission));
        _rows[i].reward->setText(rewardText(mission));
    }
}

void MissionsPopup::showPopup(float availableHT) {
    if (availableHT == -1.0f) {
        availableHT = Assets::realBaseHeight - DEFAULT_BOTTOM_MARGIN;
    } else if (!std::isfinite(availableHT) || availableHT <= 0.0f) {
        // A band that is not on the screen would leave the panel out of sight while the
        // dimming layer blocks every touch.
        Log::warning("MISSIONS POPUP: unusable available height " + std::to_string(availableHT) +
                     ", using the screen height less " +
                     std::to_string(static_cast<int>(DEFAULT_BOTTOM_MARGIN)));
        availableHT = Assets::realBaseHeight - DEFAULT_BOTTOM_MARGIN;
    }

    const auto self = weak_from_this().lock();
    if (!self) {
        Log::error("MISSIONS POPUP: not owned by a shared_ptr, cannot be put on the stage");
        return;
    }
    // Live again before the texts change; the slide below caches the new content.
    _cnt->setCached(false);
    fillRows();

    _engine.stage().addChild(self);  // moves it to the top when it is already there

    // Shown again while it slides: the button waits for this slide-in to end.
    _closeBtn->setEnabled(false);
    _blackBg->visible = true;
    fadeBlackBg(BLACK_BG_ALPHA, nullptr);

    _cnt->x = wholePart(Assets::realBaseWidth / 2.0f) - wholePart(_bg->width() / 2.0f);
    _cnt->y = parkedY();
    const float shownY = roundPoint(availableHT / 2.0f - _bg->height() / 2.0f);
    slidePanel(shownY, 1.0f, Ease::BackOut, [this] {
        _closeBtn->setEnabled(true);
        _cnt->setCached(false);
    });
}

double MissionsPopup::hidePopup(bool hideBlackBg) {
    _closeBtn->setEnabled(false);
    PopupMotion::leave(_engine.tweens(), *this, *_cnt, *_blackBg, parkedY(), PARKED_ALPHA,
                       SLIDE_TIME * 1000.0, FADE_TIME * 1000.0, hideBlackBg);
    return HIDE_TIME;
}

bool MissionsPopup::isOpen() const {
    return parent() == &_engine.stage();
}

void MissionsPopup::onClose() {
    _engine.sound().play("btnClick");
    hidePopup();
}

void MissionsPopup::slidePanel(float toY, float toAlpha, Ease ease, std::function<void()> done) {
    PopupMotion::slide(_engine.tweens(), *_cnt, toY, toAlpha, SLIDE_TIME * 1000.0, ease,
                       std::move(done));
}

void MissionsPopup::fadeBlackBg(float toAlpha, std::function<void()> done) {
    PopupMotion::fade(_engine.tweens(), *_blackBg, toAlpha, FADE_TIME * 1000.0, std::move(done));
}

void MissionsPopup::dump(nlohmann::json& out) const {
    nlohmann::json rows = nlohmann::json::array();
    for (const Row& row : _rows) {
        rows.push_back({{"icon", row.icon->frame() ? row.icon->frame()->name : ""},
                        {"description", row.description->text()},
                        {"reward", row.reward->text()},
                        {"iconX", row.icon->x},
                        {"iconY", row.icon->y},
                        {"descriptionY", row.description->y},
                        {"rewardY", row.reward->y}});
    }
    out["open"] = isOpen();
    out["rows"] = rows;
    out["close"] = {{"enabled", _closeBtn->enabled()},
                    {"x", _closeBtn->x},
                    {"y", _closeBtn->y},
                    {"width", _closeBtn->width()},
                    {"height", _closeBtn->height()}};
    out["panelX"] = _cnt->x;
    out["panelY"] = _cnt->y;
    out["panelWidth"] = _bg->width();
    out["panelHeight"] = _bg->height();
    out["panelAlpha"] = _cnt->alpha;
    out["cached"] = _cnt->cached();
    out["dimVisible"] = _blackBg->visible;
    out["dimAlpha"] = _blackBg->alpha;
}

}  // namespace pf
