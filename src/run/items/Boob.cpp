/*
 * Gives a square sensor an endless bob between two points and a closing clip. addedTo() supplies
 * the tweens and the state that move() and showDisposeAnim() need; without them each returns
 * early. The tween's callbacks hold `this`, so stopTween() runs before a new move, on removal and
 * in the destructor. showDisposeAnim() puts the clip in place of the picture, and showPicture()
 * brings the picture back.
 */
#include "Boob.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/MovieClip.h"
#include "engine/State.h"

namespace pf {

Boob::Boob(std::string name, float size, std::shared_ptr<Image> picture)
    : LevelSensor(std::move(name), size, size, 4) {
    skipUpdates(this);
    if (picture) {
        picture->touchable = false;
        picture->name = this->name;
    }
    // Keeps the picture alive while the clip is the view. It is copied first because the next line
    // empties `picture`.
    _picture = picture;
    view = std::move(picture);
}

Boob::~Boob() {
    stopTween();
}

void Boob::addedTo(State& state) {
    PhysicsObject::addedTo(state);
    _state = &state;
    _tweens = &state.engine().tweens();
}

void Boob::removedFrom(State& state) {
    stopTween();
    PhysicsObject::removedFrom(state);
}

// A negative targetX keeps the x of the moment, so the body bobs only up and down.
void Boob::move(double delaySeconds, float targetY, float targetX) {
    stopTween();
    if (_tweens == nullptr) {
        return;
    }
    Tween t;
    t.target = this;
    t.durationMs = 1000.0;
    t.delayMs = delaySeconds * 1000.0;
    t.ease = Ease::SineInOut;
    t.yoyoForever = true;
    // One property, the eased phase from 0 to 1, moves both coordinates: the body is set
    // once a frame, not once per coordinate. The start is read when the delay is over, and
    // each coordinate is worked out in double as a tween of its own would do it.
    _bobToX = targetX < 0.0f ? x : targetX;
    _bobToY = targetY;
    t.properties = _tweens->propertyList();
    t.properties.push_back(
        TweenProperty{[this] {
                          _bobFromX = static_cast<double>(x);
                          _bobFromY = static_cast<double>(y);
                          return 0.0;
                      },
                      [this](double k) {
                          const double nx = _bobFromX + (_bobToX - _bobFromX) * k;
                          // From 100 to 140, a phase of 0.25 gives 110.
                          const double ny = _bobFromY + (_bobToY - _bobFromY) * k;
                          setPosition({static_cast<float>(nx), static_cast<float>(ny)});
                      },
                      1.0});
    _tween = _tweens->add(std::move(t));
}

void Boob::stopTween() {
    if (_tweens != nullptr && _tween != 0) {
        _tweens->stop(_tween);
    }
    // 0 means no tween, so calling this again does nothing.
    _tween = 0;
}

bool Boob::bobbing() const {
    return _tweens != nullptr && _tween != 0 && _tweens->running(_tween);
}

void Boob::prepareDisposeAnim(const std::vector<const Frame*>& frames) {
    // Only the first call makes a clip, paused so that it does not run before it is shown.
    if (!_disposeClip) {
        _disposeClip = std::make_shared<MovieClip>(frames, 20.0);
        _disposeClip->pause();
    }
}

void Boob::showDisposeAnim() {
    stopTween();
    if (_state == nullptr) {
        return;
    }
    const auto& frames = _state->engine().assets().animation(DISPOSE_ANIMATION);
    if (_disposeClip) {
        _disposeClip->restart(frames, 20.0);
    } else {
        _disposeClip = std::make_shared<MovieClip>(frames, 20.0);
    }
    // A looping clip would start over instead of finishing, and onDisposed waits for the finish.
    _disposeClip->loop = false;
    _disposeClip->onComplete = [this] {
        if (onDisposed) {
            onDisposed(*this);
        }
    };
    _disposeClip->play();
    setPicture(_disposeClip);
}

void Boob::showPicture(const Frame* frame) {
    if (!_picture) {
        return;
    }
    _picture->resetLook(frame);
    setPicture(_picture);
}

}  // namespace pf
