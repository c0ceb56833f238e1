#include "RunState.h"

#include <cmath>

#include "app/Assets.h"
#include "app/Main.h"
#include "engine/AssetRegistry.h"
#include "engine/Engine.h"

namespace pf {

RunState::RunState(std::string stateName, RunTheme theme)
    : State(std::move(stateName)), theme_(std::move(theme)) {}

void RunState::initialize() {
    _bg = std::make_shared<Image>(&engine().assets().frame(theme_.backdrop));
    _bg->name = "background";
    addChild(_bg);
    _hider = std::make_shared<Quad>(480.0f, 320.0f, Color::hex(kHiderColor));
    _hider->name = "hider";
    addChild(_hider);
    layout();
    startNewGame();
}

void RunState::layout() {
    const Main* main = Main::instance();
    const float banner = main != nullptr ? static_cast<float>(main->bannerHeight) : 0.0f;
    _scaleDiff = (Assets::realBaseHeight - banner) / 320.0f;
    if (_scaleDiff <= 0.0f) {
        _scaleDiff = 1.0f;
    }
    _visibleWidth = Assets::realBaseWidth / _scaleDiff;
    scaleX = scaleY = _scaleDiff;
    _bg->setWidth(_visibleWidth);
    _bg->setHeight(320.0f);
    _hider->w = _visibleWidth;
    _hider->h = 320.0f;
}

void RunState::fadeHider(double to, double seconds, double delaySeconds,
                         std::function<void()> done) {
    engine().tweens().stopTarget(_hider.get());
    Tween t;
    t.target = _hider.get();
    t.durationMs = seconds * 1000.0;
    t.delayMs = delaySeconds * 1000.0;
    Quad* hider = _hider.get();
    t.properties.push_back(
        TweenProperty{[hider] { return static_cast<double>(hider->alpha); },
                      [hider](double v) { hider->alpha = static_cast<float>(v); }, to});
    t.onComplete = std::move(done);
    engine().tweens().add(std::move(t));
}

void RunState::startNewGame() {
    // The run waits, dimmed, for its first touch.
    _hider->visible = true;
    _hider->alpha = 1.0f;
    fadeHider(0.7, 0.25, 0.4, nullptr);
}

void RunState::hideGameState() {
    setChildIndex(_hider.get(), numChildren());
    _hider->visible = true;
    _hider->alpha = 0.0f;
    fadeHider(1.0, 0.35, 0.0, nullptr);
}

void RunState::goBackToHome() {
    if (_leaving) {
        return;
    }
    _leaving = true;
    setChildIndex(_hider.get(), numChildren());
    _hider->visible = true;
    _hider->alpha = 0.0f;
    fadeHider(1.0, 0.3, 0.3, [] {
        if (Main* main = Main::instance()) {
            main->showHomePage();
        }
    });
}

void RunState::pauseIfRunning() {
    engine().setPlaying(false);
}

void RunState::rescale() {
    layout();
}

void RunState::showMissionCompleted(int mission) {
    (void)mission;
}

void RunState::boobDeadAnimCompleted(Boob& boob) {
    (void)boob;
}

void RunState::destroy() {
    engine().tweens().stopTarget(_hider.get());
}

void RunState::dump(nlohmann::json& out) const {
    out["theme"] = theme_.backgroundId;
    out["scaleDiff"] = _scaleDiff;
    out["visibleWidth"] = _visibleWidth;
    out["hiderAlpha"] = _hider ? _hider->alpha : 0.0f;
}

}  // namespace pf
