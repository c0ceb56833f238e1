#include "RocketSalvos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "engine/AssetRegistry.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/MovieClip.h"
#include "engine/TweenProps.h"
#include "run/RunTimers.h"
#include "run/items/MovingSprite.h"
#include "run/items/RocketCancer.h"

namespace pf {

namespace {
constexpr int kRocketLanes[8] = {25, 60, 95, 130, 165, 200, 235, 270};
constexpr int kRocketStaggers[6] = {0, 0, 0, 100, 150, 200};
}  // namespace

void RocketSalvos::makePool() {
    _pool = std::make_unique<ObjectPool<RocketCancer>>(
        [] { return std::make_shared<RocketCancer>(); }, 3);
}

RocketSalvos::Placed RocketSalvos::add(double R, std::int32_t heroSpeed,
                                       std::int32_t nextFormationX) {
    Engine& engine = _run.engine();
    Random& r = engine.random();
    AssetRegistry& a = engine.assets();
    const int count = r.rangeInt(1, 3);
    const int stagger = kRocketStaggers[r.rangeInt(0, 5)];
    const double W = heroSpeed * 2.0;
    const auto start = static_cast<std::int32_t>(
        std::max(static_cast<double>(nextFormationX) + 200.0, R + 50.0 + W));
    std::array<int, std::size(kRocketLanes)> lanes{};
    std::copy(std::begin(kRocketLanes), std::end(kRocketLanes), lanes.begin());
    std::size_t free = lanes.size();
    const Frame& linePicture = a.frame("rocketLine");
    const float lineW = linePicture.width > 0.0f ? linePicture.width : 300.0f;
    const auto copies =
        static_cast<int>(std::ceil((Assets::realBaseWidth + 50.0 + W + 400.0) / 300.0));
    for (int i = 0; i < count; ++i) {
        const auto pick = static_cast<std::size_t>(r.rangeInt(0, static_cast<int>(free) - 1));
        const int lane = lanes[pick];
        // The lanes after it close up, as an erase from a list would do.
        std::copy(lanes.begin() + static_cast<std::ptrdiff_t>(pick + 1),
                  lanes.begin() + static_cast<std::ptrdiff_t>(free),
                  lanes.begin() + static_cast<std::ptrdiff_t>(pick));
        --free;

        auto rocket = _pool->get();
        // A pooled rocket's last clip (flying or exploding) starts again as a new one would.
        const auto& frames = a.animation("rocket_cell_anim");
        auto clip = std::dynamic_pointer_cast<MovieClip>(rocket->view);
        if (clip) {
            clip->restart(frames, 15.0);
        } else {
            clip = std::make_shared<MovieClip>(frames, 15.0);
        }
        clip->loop = true;
        clip->play();
        rocket->setPicture(clip);
        // The picture, and later its explosion, lies ten points right of the body.
        rocket->anchor = Point{-10.0f, 0.0f};
        rocket->setPosition({static_cast<float>(start + stagger * i), static_cast<float>(lane)});
        rocket->setVelocity({});
        _run.add(rocket);

        // The strip lies left of its top right corner, which the line's position names.
        auto strip = std::make_shared<Container>();
        strip->name = "rocketLine";
        strip->touchable = false;
        for (int k = 0; k < copies; ++k) {
            auto img = std::make_shared<Image>(&a.frame("rocketLine"));
            img->touchable = false;
            img->x = -static_cast<float>(k + 1) * lineW;
            strip->addChild(img);
        }
        strip->alpha = 0.0f;
        auto line = std::make_shared<MovingSprite>("rocketLine");
        line->group = 5;
        line->view = strip;
        line->holdViewBounds();  // the strip's pictures never move; only its alpha changes
        line->anchor = Point{static_cast<float>(copies) * lineW / 2.0f, -linePicture.height / 2.0f};
        line->x = rocket->x + 400.0f;
        line->y = rocket->y - 13.0f;
        _run.add(line);

        RocketRecord rec;
        rec.rocket = rocket;
        rec.line = line;
        rec.rocketWarnDistance = W;
        _rockets.push_back(rec);
    }
    return Placed{static_cast<std::int32_t>(_rockets.back().rocket->x) + r.rangeInt(0, 300), count};
}

void RocketSalvos::launchNearby(double R, std::int32_t heroSpeed, float visibleWidth) {
    Engine& engine = _run.engine();
    for (RocketRecord& rec : _rockets) {
        const double rx = rec.rocket->x;
        if (rec.step == RocketStep::Warning && rx <= R + 50.0) {
            rec.rocket->setVelocity({-static_cast<float>(ROCKET_SPEED), 0.0f});
            rec.soundInstance = engine.sound().play("rocket");
            // The time the rocket takes to cross the screen towards the hero.
            const double t = visibleWidth / (heroSpeed + ROCKET_SPEED);
            const SoundManager::Instance sound = rec.soundInstance;
            rec.sountIntId = _sequence.after(
                t * 1000.0, [&engine, sound] { engine.sound().fadeOut(sound, 1000.0); });
            rec.step = RocketStep::Flying;
        } else if (rec.step == RocketStep::Placed && rx <= R + 50.0 + rec.rocketWarnDistance) {
            DisplayObject* v = rec.line->view.get();
            _sequence.tweenTo(v, {alphaTo(v, 0.6)}, 0.7, Ease::Linear,
                              [&engine] { engine.sound().play("rocketAlert"); });
            _sequence.tweenTo(v, {alphaTo(v, 0.0)}, 0.5, Ease::Linear, nullptr, 1.5);
            rec.line->vx = -static_cast<float>(ROCKET_LINE_VELOCITYX);
            rec.step = RocketStep::Warning;
        }
    }
}

void RocketSalvos::release(const RocketRecord& record) {
    _run.engine().timers().cancel(record.sountIntId);
    record.rocket->setVelocity({});
    _pool->release(record.rocket);
    record.rocket->kill();
    record.line->kill();
}

void RocketSalvos::removePassed(float L) {
    // In place: release() runs no code that reads the list.
    std::erase_if(_rockets, [this, L](const RocketRecord& r) {
        if (r.rocket->x + RocketCancer::WIDTH + 50.0f < L) {
            release(r);
            return true;
        }
        return false;
    });
}

void RocketSalvos::explode(RocketCancer& rocket) {
    Engine& engine = _run.engine();
    auto clip = std::make_shared<MovieClip>(engine.assets().animation("rocket explode"), 20.0);
    clip->loop = false;
    clip->play();
    rocket.setPicture(clip);
    rocket.setVelocity({});
    SoundManager& s = engine.sound();
    const auto it =
        std::find_if(_rockets.begin(), _rockets.end(),
                     [&rocket](const RocketRecord& r) { return r.rocket.get() == &rocket; });
    if (it != _rockets.end()) {
        engine.timers().cancel(it->sountIntId);
        it->sountIntId = 0;
        if (it->soundInstance != 0) {
            s.fadeOut(it->soundInstance, 400.0);
        }
    }
    s.play("rocketExplode");
    RocketCancer* hit = &rocket;
    _sequence.after(500.0, [this, hit] {
        const auto found =
            std::find_if(_rockets.begin(), _rockets.end(),
                         [hit](const RocketRecord& r) { return r.rocket.get() == hit; });
        if (found != _rockets.end()) {
            release(*found);
            _rockets.erase(found);
        }
    });
}

void RocketSalvos::releaseAll() {
    for (const RocketRecord& r : _rockets) {
        _run.engine().timers().cancel(r.sountIntId);
        r.rocket->setVelocity({});
        r.rocket->kill();
        r.line->kill();
    }
    _rockets.clear();
}

void RocketSalvos::clear(const FadeAway& fadeAway) {
    for (const RocketRecord& r : _rockets) {
        // A rocket sound already playing runs to its end.
        _run.engine().timers().cancel(r.sountIntId);
        const auto rocket = r.rocket;
        fadeAway(rocket, [this, rocket] {
            rocket->setVelocity({});
            if (_pool) {
                _pool->release(rocket);
            }
        });
        fadeAway(r.line, nullptr);
    }
    _rockets.clear();
}

}  // namespace pf
