/*
 * Plays the sequence that brings the hero down and offers a way back. start() flashes the screen
 * and arms step(), which shakes it and at a set step asks the run to drop the hero; the run's
 * callback then shows a beating heart. A tap on the heart buys a revival if there are enough orbs,
 * otherwise a timer leads on to the fight. build() has to come first, as the other steps use the
 * heart and the flash it creates, and reset() returns everything to idle for another round.
 */
#include "HitSequence.h"

#include <string>
#include <vector>

#include "engine/AssetRegistry.h"
#include "engine/Color.h"
#include "engine/Container.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Quad.h"
#include "engine/Random.h"
#include "engine/Rounding.h"
#include "engine/TweenProps.h"
#include "progress/Missions.h"
#include "progress/UserDataManager.h"
#include "run/RunTimers.h"

namespace pf {

namespace {

const char* heartStateName(HeartState s) {
    switch (s) {
        case HeartState::Hidden:
            return "hidden";
        case HeartState::Growing:
            return "growing";
        case HeartState::Tappable:
            return "tappable";
        case HeartState::Deaf:
            return "deaf";
        case HeartState::Leaving:
            return "leaving";
    }
    return "hidden";
}

}  // namespace

HitSequence::HitSequence(Engine& engine, RunTimers& sequence, Run& run)
    : _engine(engine), _sequence(sequence), _run(run) {}

HitSequence::~HitSequence() = default;

// Creates both pictures without attaching them; they join the screen through bringToTop() when
// needed.
void HitSequence::build(float visibleWidth, float margin) {
    AssetRegistry& a = _engine.assets();
    _heart = std::make_shared<Container>();
    _heart->name = "heart";
    auto life = std::make_shared<Image>(&a.frame("life"));
    life->name = "life";
    life->pivotX = life->width() / 2.0f;
    life->pivotY = life->height() / 2.0f;
    life->touchable = true;  // the heart is tapped on its picture
    _heart->addChild(life);
    // A child of its own, found again by its name, so that it can pulse without scaling the whole
    // heart.
    auto beat = std::make_shared<Image>(&a.frame("lifeHeart"));
    beat->touchable = false;
    beat->name = "lifeHeart";
    beat->pivotX = beat->width() / 2.0f;
    beat->pivotY = beat->height() / 2.0f;
    beat->x = -2.0f;
    beat->y = -13.0f;
    _heart->addChild(beat);

    _whiteFlash = std::make_shared<Quad>(visibleWidth + 2.0f * margin, 320.0f + 2.0f * margin,
                                         Color::hex(0xFFFFFF));
    _whiteFlash->x = _whiteFlash->y = -margin;
    _whiteFlash->name = "whiteFlash";
    _whiteFlash->touchable = false;
}

// Height and offset keep the margin given to build(), so the quad stays even on both sides only
// with that same margin.
void HitSequence::rescale(float visibleWidth, float margin) {
    _whiteFlash->w = visibleWidth + 2.0f * margin;
}

// Timers, tweens and listener go first, so that none of them acts on the heart once it is off the
// screen. An empty `_step` keeps step() idle until the next start().
void HitSequence::reset() {
    _towardsTheFight = false;
    _sequence.cancel(_heartBeatTimer);
    _sequence.cancel(_fightTimer);
    listenToHeart(false);
    _engine.tweens().stopTarget(_heart.get());
    _heart->removeFromParent();
    _heartState = HeartState::Hidden;
    _heartBeatNr = 0;
    _engine.tweens().stopTarget(_whiteFlash.get());
    _whiteFlash->removeFromParent();
    _shakeCount = 0;
    _step.reset();
}

void HitSequence::start() {
    _step = 0;
    _shakeCount = 0;
    // Without the flash (the player's comfort setting) the screen only dims a little, as
    // briefly.
    const bool flash = UserDataManager::getInstance().settings.whiteFlash();
    _whiteFlash->color = Color::hex(flash ? 0xFFFFFF : 0x000000);
    _whiteFlash->alpha = flash ? 1.0f : DIM_ALPHA;
    _run.bringToTop(*_whiteFlash);
    _sequence.tweenTo(_whiteFlash.get(), {alphaTo(_whiteFlash.get(), 0.0)}, 0.3, Ease::Linear,
                      [this] { _whiteFlash->removeFromParent(); });
}

// Counts up to SHAKE_STEPS + 1 and then does nothing, so HERO_DOWN_STEP must not be larger than
// that or the hero would not go down.
void HitSequence::step() {
    if (!_step || *_step > SHAKE_STEPS) {
        return;
    }
    const std::uint32_t step = ++*_step;
    if (_shakeCount < SHAKE_STEPS) {
        ++_shakeCount;
        // The last shake step makes no draws and puts the screen back in place.
        if (_shakeCount == SHAKE_STEPS) {
            _run.shakeTo(0.0f, 0.0f);
        } else {
            Random& r = _engine.random();
            const auto dx = static_cast<float>(r.next() * 10.0 - 5.0);
            const auto dy = static_cast<float>(r.next() * 10.0 - 5.0);
            // Without the shake the steps and their draws go on alike; the screen stays.
            if (UserDataManager::getInstance().settings.screenShake()) {
                _run.shakeTo(dx, dy);
            } else {
                _run.shakeTo(0.0f, 0.0f);
            }
        }
    }
    if (step == HERO_DOWN_STEP) {
        _run.heroDown([this] { showHeart(); });
    }
}

void HitSequence::showHeart() {
    _heart->alpha = 0.0f;
    _heart->scaleX = _heart->scaleY = 0.2f;
    _heart->x = roundHalfUp(_run.visibleWidth() / 2.0f);
    _heart->y = 160.0f;
    // The heart is reused, and a revival in mid-beat can have left this part at 1.2.
    if (auto inner = _heart->childByName("lifeHeart")) {
        inner->scaleX = inner->scaleY = 1.0f;
    }
    _run.bringToTop(*_heart);
    _heartState = HeartState::Growing;
    Container* h = _heart.get();
    std::vector<TweenProperty> grow = scaleTo(h, 1.0);
    grow.push_back(alphaTo(h, 1.0));
    _sequence.tweenTo(h, std::move(grow), 0.35, Ease::BackOut, [this] {
        _heartState = HeartState::Tappable;
        listenToHeart(true);
    });
    _sequence.tweenTo(
        h,
        {TweenProperty{[h] { return static_cast<double>(h->y); },
                       [h](double v) { h->y = static_cast<float>(v); }, 160.0 - 50.0}},
        3.0, Ease::Linear, nullptr);
    // Runs from the heart's first frame, so the time for a tap is what remains of it after the
    // growing.
    _sequence.cancel(_fightTimer);
    _fightTimer = _sequence.after(3200.0, [this] {
        // This timer has fired; clearing its id keeps a later cancel from using it.
        _fightTimer = 0;
        toTheFight();
    });
    _heartBeatNr = 0;
    _sequence.cancel(_heartBeatTimer);
    _heartBeatTimer = _sequence.after(700.0, [this] { heartBeat(); });
}

// Each beat swells for 100 and schedules the next one 700 later, so the beats fall at 700, 1500,
// 2300 and 3100 after the heart appears. The fourth ends at 3200, when the fight timer is due, and
// sets no further one.
void HitSequence::heartBeat() {
    _engine.sound().play("heartBeat");
    auto inner = _heart->childByName("lifeHeart");
    if (inner) {
        inner->scaleX = inner->scaleY = 1.2f;
    }
    _heartBeatTimer = _sequence.after(100.0, [this, inner] {
        if (inner) {
            inner->scaleX = inner->scaleY = 1.0f;
        }
        ++_heartBeatNr;
        _heartBeatTimer = _heartBeatNr < 4 ? _sequence.after(700.0, [this] { heartBeat(); }) : 0;
    });
}

// The flag makes repeated calls harmless: the listener is not added twice, nor removed by an old
// id.
void HitSequence::listenToHeart(bool on) {
    if (on && !_heartListening) {
        _heartListener = _heart->touched.add([this](const Touch& t) { onHeartTouch(t); });
        _heartListening = true;
    } else if (!on && _heartListening) {
        _heart->touched.remove(_heartListener);
        _heartListening = false;
    }
}

void HitSequence::onHeartTouch(const Touch& t) {
    if (t.phase != TouchPhase::Began) {
        return;
    }
    listenToHeart(false);  // one tap per heart
    // A balance equal to the price is enough and leaves 0. With less, the heart stays up but deaf,
    // and the fight timer runs on.
    if (UserDataManager::getInstance().boobsCollected < REVIVE_COST) {
        _heartState = HeartState::Deaf;
        return;
    }
    revive();
}

void HitSequence::hideHeart() {
    _heartState = HeartState::Leaving;
    Container* h = _heart.get();
    std::vector<TweenProperty> shrink = scaleTo(h, 0.1);
    shrink.push_back(alphaTo(h, 0.0));
    _sequence.tweenTo(h, std::move(shrink), 0.35, Ease::BackIn, [this] {
        _heart->removeFromParent();
        // A state set while the heart was shrinking is kept.
        if (_heartState == HeartState::Leaving) {
            _heartState = HeartState::Hidden;
        }
    });
}

// Does not check the balance itself; onHeartTouch() has done so. The fight timer must be
// cancelled, or the run would still leave for the fight after the orbs were paid.
void HitSequence::revive() {
    _engine.sound().play("revive");
    _sequence.cancel(_fightTimer);
    _sequence.cancel(_heartBeatTimer);
    UserDataManager::getInstance().boobsCollected -= REVIVE_COST;
    Log::info("REVIVE BOUGHT FOR " + std::to_string(static_cast<long long>(REVIVE_COST)) + " ORBS");
    hideHeart();
    _run.riseAgain();
}

void HitSequence::toTheFight() {
    _towardsTheFight = true;
    // Keeps a tap on the shrinking heart from buying a revival now that the run is leaving.
    listenToHeart(false);
    hideHeart();
    _run.leaveForTheFight();
}

// Can be called without build(), hence the null checks. Unlike reset() it leaves the pictures
// attached and cancels through the engine's own timers.
void HitSequence::destroy() {
    Tweens& tw = _engine.tweens();
    if (_heart) {
        _heart->touched.removeAll();
        _heartListening = false;
        tw.stopTarget(_heart.get());
    }
    if (_whiteFlash) {
        tw.stopTarget(_whiteFlash.get());
    }
    Timers& timers = _engine.timers();
    for (Timers::Id* id : {&_heartBeatTimer, &_fightTimer}) {
        timers.cancel(*id);
        *id = 0;
    }
}

// Needs build() to have run. NO_STEP stands for a sequence that is not started.
void HitSequence::dump(nlohmann::json& out) const {
    out["_gameOverStep"] = _step.value_or(NO_STEP);
    out["_shakeCount"] = _shakeCount;
    out["heart"] = {{"state", heartStateName(_heartState)},
                    {"shown", _heart->parent() != nullptr},
                    {"listening", _heartListening},
                    {"alpha", _heart->alpha},
                    {"scale", _heart->scaleX},
                    {"y", _heart->y},
                    {"_heartBeatNr", _heartBeatNr}};
    // Red and green are enough to tell the flash from the dimming, as start() sets either white or
    // black.
    out["whiteFlash"] = {{"shown", _whiteFlash->parent() != nullptr},
                         {"alpha", _whiteFlash->alpha},
                         {"white", _whiteFlash->color.r == 255 && _whiteFlash->color.g == 255}};
    out["whiteFlashWidth"] = _whiteFlash->w;
}

}  // namespace pf
