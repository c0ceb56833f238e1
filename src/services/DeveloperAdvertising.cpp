/*
 * Plays the part of an advertising service with engine timers and stage objects. Requests put
 * their answers through later(), which delays the work and the notice together, so that callers
 * never get a notice inside their own call. An interstitial goes from loading to ready to showing,
 * and whether it shows is read from its container having a parent. A repeating timer, shared by
 * banner and interstitial, keeps both on top.
 */
#include "DeveloperAdvertising.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/TextField.h"

namespace pf {

DeveloperAdvertising::DeveloperAdvertising(Engine& engine, int bannerPx)
    : _engine(engine), _bannerPx(bannerPx) {
    // Made once and kept for the object's whole life, because interstitialShowing() dereferences
    // it even before the first showing.
    _interstitial = std::make_shared<Container>();
    _interstitial->name = "developerInterstitial";
}

DeveloperAdvertising::~DeveloperAdvertising() {
    // The timer callbacks capture this, so each one still waiting must be cancelled before the
    // object goes.
    for (const Timers::Id id : _pending) {
        _engine.timers().cancel(id);
    }
    _engine.timers().cancel(_autoClose);
    _engine.timers().cancel(_front);
    if (_banner) {
        _banner->removeFromParent();
    }
    _interstitial->removeFromParent();
}

void DeveloperAdvertising::later(double ms, std::function<void()> answer) {
    // Forgets the timers that have already run, so the list holds only what the destructor may
    // have to cancel and does not grow with every request.
    std::erase_if(_pending, [this](Timers::Id id) { return !_engine.timers().pending(id); });
    _pending.push_back(_engine.timers().after(ms, std::move(answer)));
}

void DeveloperAdvertising::keepInFront() {
    Stage& stage = _engine.stage();
    // The banner is moved first and the interstitial second, so the interstitial ends above the
    // banner when both are on the stage.
    for (DisplayObject* o : {static_cast<DisplayObject*>(_banner.get()),
                             static_cast<DisplayObject*>(_interstitial.get())}) {
        if (o != nullptr && o->parent() == &stage) {
            stage.setChildIndex(o, stage.numChildren() - 1);
        }
    }
}

void DeveloperAdvertising::showSmartBanner() {
    later(ANSWER_MS, [this] {
        Stage& stage = _engine.stage();
        // Turns device pixels into stage points: 100 px at a content scale of 2 gives a banner 50
        // points high.
        const float h = static_cast<float>(_bannerPx) / _engine.contentScale();
        _banner = std::make_shared<Quad>(stage.stageWidth(), h, Color::hex(0x8A8F9E));
        _banner->name = "developerBanner";
        _banner->y = stage.stageHeight() - h;
        stage.addChild(_banner);
        // Set before the notice, so that a listener asking for bannerHeightPx() gets the real
        // height and not 0.
        _bannerShown = true;
        if (_front == 0) {
            _front = _engine.timers().every(100.0, [this] { keepInFront(); });
        }
        Log::info("DEVELOPER ADS: banner of " + std::to_string(_bannerPx) + " px");
        if (_notices.received) {
            _notices.received(false);
        }
    });
}

void DeveloperAdvertising::requestInterstitial(const std::string& /*unitId*/) {
    // While one is loading or waiting to be shown, another request starts no second load and sends
    // no further notice.
    if (_ready || _loading) {
        return;
    }
    _loading = true;
    later(LOAD_MS, [this] {
        _loading = false;
        _ready = true;
        if (_notices.received) {
            _notices.received(true);
        }
    });
}

void DeveloperAdvertising::showInterstitial() {
    if (!_ready || interstitialShowing()) {
        return;
    }
    // Showing uses up the loaded interstitial: the next one needs a new request.
    _ready = false;
    Stage& stage = _engine.stage();
    // Closing only detaches the container, so the shade, words and button of the last showing are
    // still inside it.
    _interstitial->removeChildren();
    auto shade =
        std::make_shared<Quad>(stage.stageWidth(), stage.stageHeight(), Color::hex(0x202330));
    shade->name = "developerInterstitialShade";
    _interstitial->addChild(shade);
    AssetRegistry& assets = _engine.assets();
    auto words = std::make_shared<TextField>(stage.stageWidth(), 40.0f, "ADVERTISEMENT",
                                             assets.font("8bitWonder_popupTitle"), 17.0f,
                                             Color::hex(0xFFFFFF));
    words->y = stage.stageHeight() / 2.0f - 20.0f;
    words->touchable = false;
    _interstitial->addChild(words);
    _close = std::make_shared<Button>(&assets.frame("popupCloseBtn"),
                                      &assets.frame("popupCloseBtnDown"));
    _close->name = "developerInterstitialClose";
    _close->x = stage.stageWidth() - _close->width() - 10.0f;
    _close->y = 10.0f;
    _close->triggered.add([this] { closeInterstitial(); });
    _interstitial->addChild(_close);
    stage.addChild(_interstitial);
    if (_front == 0) {
        _front = _engine.timers().every(100.0, [this] { keepInFront(); });
    }
    // Both this timer and the close button end in closeInterstitial(); whichever comes second
    // finds nothing showing and returns, so one showing gives one dismissed notice.
    _autoClose = _engine.timers().after(AUTO_CLOSE_MS, [this] { closeInterstitial(); });
    later(ANSWER_MS, [this] {
        if (_notices.presented) {
            _notices.presented();
        }
    });
}

void DeveloperAdvertising::closeInterstitial() {
    if (!interstitialShowing()) {
        return;
    }
    _engine.timers().cancel(_autoClose);
    // The button goes with its picture at the end of the frame, not under its own press.
    _interstitial->removeFromParent();
    later(ANSWER_MS, [this] {
        if (_notices.dismissed) {
            _notices.dismissed();
        }
    });
}

}  // namespace pf
