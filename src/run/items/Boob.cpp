#include "Boob.h"

#include "app/IGamePlayState.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/MovieClip.h"
#include "engine/State.h"

namespace pf {

Boob::Boob(std::string name, float size, std::shared_ptr<Image> picture)
    : LevelSensor(std::move(name), size, size, 4) {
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
    t.properties.push_back(TweenProperty{[this] { return static_cast<double>(x); },
                                         [this](double v) {
                                             setPosition({static_cast<float>(v), y});
                                         },
                                         targetX < 0.0f ? x : targetX});
    t.properties.push_back(TweenProperty{[this] { return static_cast<double>(y); },
                                         [this](double v) {
                                             setPosition({x, static_cast<float>(v)});
                                         },
                                         targetY});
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
    State* owner = state_;
    clip->onComplete = [this, owner] {
        if (auto* run = dynamic_cast<IGamePlayState*>(owner)) {
            run->boobDeadAnimCompleted(*this);
        }
    };
    clip->play();
    setPicture(clip);
}

}  // namespace pf
