#include "PanelPopup.h"

#include <cmath>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "engine/Tweens.h"

namespace pf {

PanelPopup::PanelPopup(Engine& engine, const Look& look)
    : _engine(engine), _logTag(look.logTag), _dimAlpha(look.dimAlpha) {
    name = look.name;

    _blackBg =
        std::make_shared<Quad>(Assets::realBaseWidth, Assets::realBaseHeight, Color::hex(0x000000));
    _blackBg->visible = false;
    _blackBg->alpha = 0.0f;
    addChild(_blackBg);

    _cnt = std::make_shared<Container>();
    // Its picture stands in only while it slides: a big panel's at the larger scales is drawn
    // at fewer pixels rather than take a screenful of memory beside all the artwork.
    _cnt->setCacheLimit(SLIDE_PICTURE_BYTES);
    addChild(_cnt);

    _bg = std::make_shared<Image>(&engine.assets().frame(look.background));
    if (look.width > 0.0f) {
        _bg->setWidth(look.width);
    }
    if (look.height > 0.0f) {
        _bg->setHeight(look.height);
    }
    _cnt->addChild(_bg);

    _cnt->x = 0.0f;
    _cnt->y = parkedY();
    _cnt->alpha = PARKED_ALPHA;
}

PanelPopup::~PanelPopup() {
    // Tweens and the buttons' slots hold `this`; none may outlive the popup.
    _engine.tweens().stopTarget(_cnt.get());
    _engine.tweens().stopTarget(_blackBg.get());
    _engine.tweens().stopTarget(static_cast<DisplayObject*>(this));
    for (const std::shared_ptr<Button>& button : _buttons) {
        button->triggered.removeAll();
    }
}

float PanelPopup::parkedY() const {
    return -_bg->height() - PARKED_GAP;
}

void PanelPopup::addPanelButton(const std::shared_ptr<Button>& button,
                                const std::function<void()>& action) {
    button->setEnabled(_interactive);
    button->triggered.add([this, &action] { press(action); });
    _buttons.push_back(button);
}

void PanelPopup::press(const std::function<void()>& action) {
    _engine.sound().play("btnClick");
    const std::function<void()> fn = action;
    if (fn) {
        fn();
    }
}

void PanelPopup::setInteractive(bool on) {
    _interactive = on;
    for (const std::shared_ptr<Button>& button : _buttons) {
        button->setEnabled(on);
    }
}

void PanelPopup::setButtonPicture(Button& button, const std::string& picture) {
    button.visible = !picture.empty();
    if (button.visible) {
        AssetRegistry& assets = _engine.assets();
        button.setFrames(&assets.frame(picture), &assets.frame(picture + "Down"));
    }
}

float PanelPopup::beginShowing(float availableHT) {
    if (availableHT == -1.0f) {
        availableHT = Assets::realBaseHeight - DEFAULT_BOTTOM_MARGIN;
    } else if (!std::isfinite(availableHT) || availableHT <= 0.0f) {
        // A band that is not on the screen would leave the panel out of sight while the
        // dimming layer blocks every touch.
        Log::warning(_logTag + ": unusable available height " + std::to_string(availableHT) +
                     ", using the screen height less " +
                     std::to_string(static_cast<int>(DEFAULT_BOTTOM_MARGIN)));
        availableHT = Assets::realBaseHeight - DEFAULT_BOTTOM_MARGIN;
    }
    // Shown again while it slides: the buttons wait for this slide-in to end.
    setInteractive(false);
    _showing = true;
    _cnt->setCached(false);
    return availableHT;
}

void PanelPopup::slideIn(float band) {
    const auto self = weak_from_this().lock();
    if (!self) {
        Log::error(_logTag + ": not owned by a shared_ptr, cannot be put on the stage");
        return;
    }
    _engine.stage().addChild(self);  // moves it to the top when it is already there

    _blackBg->visible = true;
    fadeBlackBg(_dimAlpha, nullptr);

    _cnt->x = std::floor(Assets::realBaseWidth / 2.0f) - std::floor(_bg->width() / 2.0f);
    _cnt->y = parkedY();
    const float shownY = roundHalfUp(band / 2.0f - _bg->height() / 2.0f);
    slidePanel(shownY, 1.0f, Ease::BackOut, [this] {
        _cnt->setCached(false);
        setInteractive(true);
    });
}

double PanelPopup::hidePopup(bool hideBlackBg) {
    setInteractive(false);
    _showing = false;
    if (onHiding) {
        const std::function<void()> fn = onHiding;
        fn();
    }
    if (hideBlackBg) {
        Quad* dim = _blackBg.get();
        fadeBlackBg(0.0f, [dim] { dim->visible = false; });
    }
    slidePanel(parkedY(), PARKED_ALPHA, Ease::BackIn, [this, hideBlackBg] {
        if (hideBlackBg && parent() != nullptr) {
            // Stay alive while leaving, should the stage hold the last reference.
            const auto keep = shared_from_this();
            removeFromParent();
            // Its picture of the slide is a screenful of pixels at the larger scales: not
            // kept while it is away.
            _cnt->setCached(false);
            // The next showing starts in sight whatever lay over this one.
            _engine.tweens().stopTarget(static_cast<DisplayObject*>(this));
            _covered = false;
            alpha = 1.0f;
        }
    });
    return HIDE_TIME;
}

void PanelPopup::setCovered(bool covered) {
    if (covered == _covered) {
        return;
    }
    _covered = covered;
    fadeWhole(covered ? 0.0f : 1.0f);
}

bool PanelPopup::isOpen() const {
    return parent() == &_engine.stage();
}

void PanelPopup::slidePanel(float toY, float toAlpha, Ease ease, std::function<void()> done) {
    Tweens& tweens = _engine.tweens();
    tweens.stopTarget(_cnt.get());
    _cnt->setCached(true);  // one picture while it moves; its content may have changed
    Container* p = _cnt.get();
    Tween t;
    t.target = p;
    t.durationMs = SLIDE_TIME * 1000.0;
    t.ease = ease;
    t.properties.push_back(TweenProperty{[p] { return static_cast<double>(p->y); },
                                         [p](double v) { p->y = static_cast<float>(v); }, toY});
    t.properties.push_back(TweenProperty{[p] { return static_cast<double>(p->alpha); },
                                         [p](double v) { p->alpha = static_cast<float>(v); },
                                         toAlpha});
    t.onComplete = std::move(done);
    tweens.add(std::move(t));
}

void PanelPopup::fadeBlackBg(float toAlpha, std::function<void()> done) {
    fadeAlpha(*_blackBg, toAlpha, FADE_TIME, std::move(done));
}

void PanelPopup::fadeWhole(float toAlpha) {
    fadeAlpha(*this, toAlpha, SLIDE_TIME, nullptr);
}

void PanelPopup::fadeAlpha(DisplayObject& object, float toAlpha, double seconds,
                           std::function<void()> done) {
    Tweens& tweens = _engine.tweens();
    DisplayObject* o = &object;
    tweens.stopTarget(o);
    Tween t;
    t.target = o;
    t.durationMs = seconds * 1000.0;
    t.ease = Ease::Linear;
    t.properties.push_back(TweenProperty{[o] { return static_cast<double>(o->alpha); },
                                         [o](double v) { o->alpha = static_cast<float>(v); },
                                         toAlpha});
    t.onComplete = std::move(done);
    tweens.add(std::move(t));
}

nlohmann::json PanelPopup::dumpButton(const Button& button, const std::string& picture) {
    return nlohmann::json{{"visible", button.visible},
                          {"enabled", button.enabled()},
                          {"picture", picture},
                          {"x", button.x},
                          {"y", button.y},
                          {"width", button.width()},
                          {"height", button.height()}};
}

void PanelPopup::dump(nlohmann::json& out) const {
    dumpContents(out);
    out["open"] = isOpen();
    out["panelX"] = _cnt->x;
    out["panelY"] = _cnt->y;
    out["panelAlpha"] = _cnt->alpha;
    out["cached"] = _cnt->cached();
    out["dimVisible"] = _blackBg->visible;
    out["dimAlpha"] = _blackBg->alpha;
    out["covered"] = _covered;
    out["alpha"] = alpha;
}

}  // namespace pf
