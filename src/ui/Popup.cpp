#include "Popup.h"

#include "ui/PopupMotion.h"

#include <cmath>

#include "app/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"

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

Popup::Popup(Engine& engine) : _engine(engine) {
    name = "Popup";
    AssetRegistry& assets = engine.assets();

    _blackBg =
        std::make_shared<Quad>(Assets::realBaseWidth, Assets::realBaseHeight, Color::hex(0x000000));
    _blackBg->visible = false;
    _blackBg->alpha = 0.0f;
    addChild(_blackBg);

    _cnt = std::make_shared<Container>();
    addChild(_cnt);

    _bg = std::make_shared<Image>(&assets.frame("popupBg"));
    _cnt->addChild(_bg);

    _titleBg = std::make_shared<Image>(&assets.frame("popupTitleBg"));
    const Rect panel = _bg->bounds();
    _titleBg->x = roundPoint(panel.w / 2.0f - _titleBg->width() / 2.0f);
    _titleBg->y = TITLE_Y;
    _cnt->addChild(_titleBg);

    const float barW = _titleBg->width();
    const float barH = _titleBg->height();
    _title = std::make_shared<TextField>(barW, barH, "", assets.font("8bitWonder_popupTitle"),
                                         17.0f, Color::hex(0xFFFFFF));
    _title->setAlign(HAlign::Center, VAlign::Center);
    _title->x = _titleBg->x;
    _title->y = _titleBg->y;
    _title->touchable = false;
    _cnt->addChild(_title);

    _text = std::make_shared<TextField>(barW, TEXT_HEIGHT, "", assets.font("munroSmall_popupText"),
                                        15.0f, Color::hex(0xFBC3C3));
    _text->setAlign(HAlign::Center, VAlign::Center);
    _text->x = _titleBg->x;
    _text->y = _titleBg->y + barH;
    _text->touchable = false;
    _cnt->addChild(_text);

    // Both buttons stand on the line where the message block ends, title or not.
    const float buttonsY = TITLE_Y + barH + TEXT_HEIGHT;
    _btn1 = std::make_shared<Button>(&assets.frame("popupOkBtn"), &assets.frame("popupOkBtnDown"));
    _btn1->y = buttonsY;
    _btn1->setEnabled(false);
    _btn1->triggered.add([this] { onButton(1); });
    _cnt->addChild(_btn1);

    _btn2 = std::make_shared<Button>(&assets.frame("popupCancelBtn"),
                                     &assets.frame("popupCancelBtnDown"));
    _btn2->y = buttonsY;
    _btn2->setEnabled(false);
    _btn2->triggered.add([this] { onButton(2); });
    _cnt->addChild(_btn2);
    _btn1Texture = "popupOkBtn";
    _btn2Texture = "popupCancelBtn";

    _cnt->x = 0.0f;
    _cnt->y = parkedY();
    _cnt->alpha = PARKED_ALPHA;
}

Popup::~Popup() {
    // Tweens hold `this`; none may outlive the popup.
    _engine.tweens().stopTarget(_cnt.get());
    _engine.tweens().stopTarget(_blackBg.get());
    _btn1->triggered.removeAll();
    _btn2->triggered.removeAll();
}

float Popup::parkedY() const {
    return -_bg->height() - 5.0f;
}

void Popup::showPopup(float availableHT, const std::string& title, const std::string& description,
                      const std::string& btn1TextureName, const std::string& btn2TextureName,
                      std::function<void()> btn1Function, std::function<void()> btn2Function) {
    if (availableHT == -1.0f) {
        availableHT = Assets::realBaseHeight - DEFAULT_BOTTOM_MARGIN;
    } else if (!std::isfinite(availableHT) || availableHT <= 0.0f) {
        // A band that is not on the screen would leave the panel out of sight while the
        // dimming layer blocks every touch.
        Log::warning("POPUP: unusable available height " + std::to_string(availableHT) +
                     ", using the screen height less " +
                     std::to_string(static_cast<int>(DEFAULT_BOTTOM_MARGIN)));
        availableHT = Assets::realBaseHeight - DEFAULT_BOTTOM_MARGIN;
    }

    _title->setText(title);
    const bool hasTitle = !title.empty();
    _titleBg->visible = hasTitle;
    _title->visible = hasTitle;
    if (hasTitle) {
        _text->y = _titleBg->y + _titleBg->height();
        _text->setBox(_titleBg->width(), TEXT_HEIGHT);
    } else {
        // The message takes the bar's place and still ends where the buttons begin.
        _text->y = _titleBg->y;
        _text->setBox(_titleBg->width(), TEXT_HEIGHT + _titleBg->height());
    }
    _text->setText(description);

    AssetRegistry& assets = _engine.assets();
    _btn1->visible = false;
    _btn2->visible = false;
    if (!btn1TextureName.empty()) {
        _btn1->setFrames(&assets.frame(btn1TextureName), &assets.frame(btn1TextureName + "Down"));
        _btn1->visible = true;
    }
    if (!btn2TextureName.empty()) {
        _btn2->setFrames(&assets.frame(btn2TextureName), &assets.frame(btn2TextureName + "Down"));
        _btn2->visible = true;
    }
    _btn1Texture = btn1TextureName;
    _btn2Texture = btn2TextureName;
    placeButtons();

    _btn1Function = std::move(btn1Function);
    _btn2Function = std::move(btn2Function);

    const auto self = weak_from_this().lock();
    if (!self) {
        Log::error("POPUP: not owned by a shared_ptr, cannot be put on the stage");
        return;
    }
    _engine.stage().addChild(self);  // moves it to the top when it is already there

    // Shown again while it slides: the buttons wait for this slide-in to end.
    _btn1->setEnabled(false);
    _btn2->setEnabled(false);
    _blackBg->visible = true;
    fadeBlackBg(BLACK_BG_ALPHA, nullptr);

    _cnt->x = wholePart(Assets::realBaseWidth / 2.0f) - wholePart(_bg->width() / 2.0f);
    _cnt->y = parkedY();
    const float shownY = roundPoint(availableHT / 2.0f - _bg->height() / 2.0f);
    slidePanel(shownY, 1.0f, Ease::BackOut, [this] {
        _btn1->setEnabled(true);
        _btn2->setEnabled(true);
        _cnt->setCached(false);
    });
}

void Popup::placeButtons() {
    const bool one = _btn1->visible;
    const bool two = _btn2->visible;
    if (one && two) {
        _btn1->x = _titleBg->x;
        _btn2->x = _titleBg->x + _titleBg->width() - _btn2->width();
        return;
    }
    const float panelHalf = wholePart(_bg->width() / 2.0f);
    if (one) {
        _btn1->x = panelHalf - wholePart(_btn1->width() / 2.0f);
    }
    if (two) {
        _btn2->x = panelHalf - wholePart(_btn2->width() / 2.0f);
    }
}

double Popup::hidePopup(bool hideBlackBg) {
    _btn1->setEnabled(false);
    _btn2->setEnabled(false);
    PopupMotion::leave(_engine.tweens(), *this, *_cnt, *_blackBg, parkedY(), PARKED_ALPHA,
                       SLIDE_TIME * 1000.0, FADE_TIME * 1000.0, hideBlackBg);
    return HIDE_TIME;
}

bool Popup::isOpen() const {
    return parent() == &_engine.stage();
}

void Popup::onButton(int which) {
    _engine.sound().play("btnClick");
    // A copy: the callback may show the popup again and replace its own function.
    const std::function<void()> fn = which == 1 ? _btn1Function : _btn2Function;
    if (fn) {
        fn();
    }
}

void Popup::slidePanel(float toY, float toAlpha, Ease ease, std::function<void()> done) {
    PopupMotion::slide(_engine.tweens(), *_cnt, toY, toAlpha, SLIDE_TIME * 1000.0, ease,
                       std::move(done));
}

void Popup::fadeBlackBg(float toAlpha, std::function<void()> done) {
    PopupMotion::fade(_engine.tweens(), *_blackBg, toAlpha, FADE_TIME * 1000.0, std::move(done));
}

void Popup::dump(nlohmann::json& out) const {
    const auto button = [](const Button& b, const std::string& picture) {
        return nlohmann::json{{"visible", b.visible},
                              {"enabled", b.enabled()},
                              {"picture", picture},
                              {"x", b.x},
                              {"y", b.y},
                              {"width", b.width()},
                              {"height", b.height()}};
    };
    out["open"] = isOpen();
    out["title"] = _title->text();
    out["titleVisible"] = _titleBg->visible;
    out["text"] = _text->text();
    out["textY"] = _text->y;
    out["textHeight"] = _text->boxHeight();
    out["btn1"] = button(*_btn1, _btn1Texture);
    out["btn2"] = button(*_btn2, _btn2Texture);
    out["panelX"] = _cnt->x;
    out["panelY"] = _cnt->y;
    out["panelAlpha"] = _cnt->alpha;
    out["cached"] = _cnt->cached();
    out["dimVisible"] = _blackBg->visible;
    out["dimAlpha"] = _blackBg->alpha;
}

}  // namespace pf
