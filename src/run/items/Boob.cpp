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
    view = std::move(picture);
}

Boob::~Boob() {
    stopTween();
}

void Boob::addedTo(State& state) {
    PhysicsObject::addedTo(state);
    state_ = &state;
    tweens_ = &state.engine().tweens();
}

void Boob::removedFrom(State& state) {
    stopTween();
    PhysicsObject::removedFrom(state);
}

void Boob::move(double delaySeconds, float targetY, float targetX) {
    stopTween();
    if (tweens_ == nullptr) {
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
    bobToX_ = targetX < 0.0f ? x : targetX;
    bobToY_ = targetY;
    t.properties.push_back(
        TweenProperty{[this] {
                          bobFromX_ = static_cast<double>(x);
                          bobFromY_ = static_cast<double>(y);
                          return 0.0;
                      },
                      [this](double k) {
                          const double nx = bobFromX_ + (bobToX_ - bobFromX_) * k;
                          const double ny = bobFromY_ + (bobToY_ - bobFromY_) * k;
                          setPosition({static_cast<float>(nx), static_cast<float>(ny)});
                      },
                      1.0});
    tween_ = tweens_->add(std::move(t));
}

void Boob::stopTween() {
    if (tweens_ != nullptr && tween_ != 0) {
        tweens_->stop(tween_);
    }
    tween_ = 0;
}

bool Boob::bobbing() const {
    return tweens_ != nullptr && tween_ != 0 && tweens_->running(tween_);
}

void Boob::showDisposeAnim() {
    stopTween();
    if (state_ == nullptr) {
        return;
    }
    auto clip =
        std::make_shared<MovieClip>(state_->engine().assets().animation("boob disappear"), 20.0);
    clip->loop = false;
    clip->onComplete = [this] {
        if (onDisposed) {
            onDisposed(*this);
        }
    };
    clip->play();
    setPicture(clip);
}

}  // namespace pf
