#include "Popup.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Rounding.h"

namespace pf {

Popup::Popup(Engine& engine)
    : PanelPopup(engine, {.name = "Popup",
                          .logTag = "POPUP",
                          .background = "popupBg",
                          .dimAlpha = BLACK_BG_ALPHA}) {
    AssetRegistry& assets = engine.assets();

    _titleBg = std::make_shared<Image>(&assets.frame("popupTitleBg"));
    _titleBg->x = roundHalfUp(background().width() / 2.0f - _titleBg->width() / 2.0f);
    _titleBg->y = TITLE_Y;
    panel().addChild(_titleBg);

    const float barW = _titleBg->width();
    const float barH = _titleBg->height();
    _title = std::make_shared<TextField>(barW, barH, "", assets.font("8bitWonder_popupTitle"),
                                         17.0f, Color::hex(0xFFFFFF));
    _title->setAlign(HAlign::Center, VAlign::Center);
    _title->x = _titleBg->x;
    _title->y = _titleBg->y;
    _title->touchable = false;
    panel().addChild(_title);

    _text = std::make_shared<TextField>(barW, TEXT_HEIGHT, "", assets.font("munroSmall_popupText"),
                                        15.0f, Color::hex(0xFBC3C3));
    _text->setAlign(HAlign::Center, VAlign::Center);
    _text->x = _titleBg->x;
    _text->y = _titleBg->y + barH;
    _text->name = "popupText";
    _text->touchable = false;
    panel().addChild(_text);

    // Both buttons stand on the line where the message block ends, title or not.
    const float buttonsY = TITLE_Y + barH + TEXT_HEIGHT;
    _btn1 = std::make_shared<Button>(&assets.frame("popupOkBtn"), &assets.frame("popupOkBtnDown"));
    _btn1->name = "popupBtn1";
    _btn1->y = buttonsY;
    // The callback is still empty here. The button is tied to the member itself, so showPopup has
    // only to assign it, and must not register the button again.
    addPanelButton(_btn1, _btn1Function);
    panel().addChild(_btn1);

    _btn2 = std::make_shared<Button>(&assets.frame("popupCancelBtn"),
                                     &assets.frame("popupCancelBtnDown"));
    _btn2->name = "popupBtn2";
    _btn2->y = buttonsY;
    addPanelButton(_btn2, _btn2Function);
    panel().addChild(_btn2);
    _btn1Texture = "popupOkBtn";
    _btn2Texture = "popupCancelBtn";
}

void Popup::showPopup(float availableHT, const std::string& title, const std::string& description,
                      const std::string& btn1TextureName, const std::string& btn2TextureName,
                      std::function<void()> btn1Function, std::function<void()> btn2Function) {
    // Comes before any change to the contents, since it turns the buttons off: no press can meet a
    // new text with an old callback.
    const float band = beginShowing(availableHT);

    _title->setText(title);
    // With a bar 30 points high, the message starts at 17 + 30 = 47 and ends at 47 + 104 = 151.
    // Without a title it starts at 17, is 134 high and ends at 151 too, so the buttons need no new
    // y.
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
    balanceText();

    setButtonPicture(*_btn1, btn1TextureName);
    setButtonPicture(*_btn2, btn2TextureName);
    _btn1Texture = btn1TextureName;
    _btn2Texture = btn2TextureName;
    // After setButtonPicture, which settles the visibility read here.
    placeButtons();

    _btn1Function = std::move(btn1Function);
    _btn2Function = std::move(btn2Function);

    slideIn(band);
}

void Popup::balanceText() {
    // The least width that keeps the number of lines, found by halving: the lines come out
    // about even, instead of a full block ending on a word or two.
    const float full = _titleBg->width();
    const float h = _text->boxHeight();
    // An earlier showing may have left the box shifted, and a message of one line returns below
    // without setting x again.
    _text->x = _titleBg->x;
    _text->setBox(full, h);
    const int lines = _text->layout().lineCount;
    if (lines < 2) {
        return;
    }
    float fits = full;
    // Half the width is taken as too narrow without a test, so the result stays above it. With a
    // full width of 200 and two lines that need 130, the tries are 150, 125, 137, 131, 128, 129
    // and 130; the box ends 130 wide, moved right by 35.
    float tooNarrow = full / 2.0f;
    while (fits - tooNarrow > 1.0f) {
        const float mid = std::floor((fits + tooNarrow) / 2.0f);
        _text->setBox(mid, h);
        if (_text->layout().lineCount == lines) {
            fits = mid;
        } else {
            tooNarrow = mid;
        }
    }
    // The last width tried may have been one that was too narrow.
    _text->setBox(fits, h);
    _text->x = _titleBg->x + std::floor((full - fits) / 2.0f);
}

// Two buttons stand at the ends of the title bar's span, even when the bar is hidden; a single one
// is centred on the panel. In a panel 300 wide, a button of 81 gets x 150 - 40 = 110. A hidden
// button keeps its old x.
void Popup::placeButtons() {
    const bool one = _btn1->visible;
    const bool two = _btn2->visible;
    if (one && two) {
        _btn1->x = _titleBg->x;
        _btn2->x = _titleBg->x + _titleBg->width() - _btn2->width();
        return;
    }
    const float panelHalf = std::floor(background().width() / 2.0f);
    if (one) {
        _btn1->x = panelHalf - std::floor(_btn1->width() / 2.0f);
    }
    if (two) {
        _btn2->x = panelHalf - std::floor(_btn2->width() / 2.0f);
    }
}

void Popup::dumpContents(nlohmann::json& out) const {
    out["title"] = _title->text();
    out["titleVisible"] = _titleBg->visible;
    out["text"] = _text->text();
    out["textY"] = _text->y;
    out["textHeight"] = _text->boxHeight();
    out["btn1"] = dumpButton(*_btn1, _btn1Texture);
    out["btn2"] = dumpButton(*_btn2, _btn2Texture);
}

}  // namespace pf
