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
constexpr const char* kRocketAnimation = "rocket_cell_anim";
constexpr const char* kLinePicture = "rocketLine";
/// Opacity the warning line fades in to. Fully opaque: at 0.6 over the pink sky its red
/// read as one more pink.
constexpr double kLineAlpha = 1.0;
/// Lines built with the pool: three full salvos, the most the view and the ground ahead of it
/// hold at once.
constexpr std::size_t kLinesAhead = 9;
/// The hero speeds up by 3 points a second in every second of flight: 1,500 more takes eight
/// minutes.
constexpr std::int32_t kSpeedAhead = 1500;
}  // namespace

void RocketSalvos::makePool(std::int32_t heroSpeed) {
    // Each rocket comes with its clip, so that its first flight builds none.
    AssetRegistry& a = _run.engine().assets();
    _pool = std::make_unique<ObjectPool<RocketCancer>>(
        [&a] {
            auto rocket = std::make_shared<RocketCancer>();
            rocket->setPicture(std::make_shared<MovieClip>(a.animation(kRocketAnimation), 15.0));
            return rocket;
        },
        3);
    // Lines for the salvos as well, and pictures to lengthen them as far as the run's speed
    // goes in minutes of flight: a salvo then builds nothing.
    const LineShape shape = lineShape(heroSpeed);
    const std::size_t longest = lineShape(heroSpeed + kSpeedAhead).copies;
    // Both lists have room for what they may take back: lines built on top of these when
    // salvos crowd, and the pictures of lines shortened for a new run's lower speed.
    _spareLines.reserve(2 * kLinesAhead);
    while (_spareLines.size() < kLinesAhead) {
        _spareLines.push_back(buildLine(shape, longest));
    }
    const std::size_t pictures = kLinesAhead * (longest - shape.copies);
    _sparePictures.reserve(2 * kLinesAhead * longest);
    while (_sparePictures.size() < pictures) {
        _sparePictures.push_back(linePicture());
    }
}

RocketSalvos::LineShape RocketSalvos::lineShape(std::int32_t heroSpeed) const {
    const Frame& picture = _run.engine().assets().frame(kLinePicture);
    const double W = heroSpeed * 2.0;
    LineShape shape;
    shape.pictureW = picture.width > 0.0f ? picture.width : 300.0f;
    shape.pictureH = picture.height;
    shape.copies =
        static_cast<std::size_t>(std::ceil((Assets::realBaseWidth + 50.0 + W + 400.0) / 300.0));
    return shape;
}

std::shared_ptr<DisplayObject> RocketSalvos::linePicture() {
    auto img = std::make_shared<Image>(&_run.engine().assets().frame(kLinePicture));
    img->touchable = false;
    return img;
}

std::shared_ptr<MovingSprite> RocketSalvos::buildLine(const LineShape& shape, std::size_t room) {
    auto strip = std::make_shared<Container>();
    strip->name = kLinePicture;
    strip->touchable = false;
    strip->reserveChildren(std::max(room, shape.copies));
    auto line = std::make_shared<MovingSprite>(kLinePicture);
    line->group = 5;
    line->view = strip;
    fitLine(*line, shape);
    return line;
}

void RocketSalvos::fitLine(MovingSprite& line, const LineShape& shape) {
    // The strip lies left of its top right corner, which the line's position names.
    auto& strip = static_cast<Container&>(*line.view);
    while (strip.numChildren() > shape.copies) {
        _sparePictures.push_back(strip.childAt(strip.numChildren() - 1));
        strip.removeChild(_sparePictures.back().get());
    }
    while (strip.numChildren() < shape.copies) {
        std::shared_ptr<DisplayObject> img;
        if (_sparePictures.empty()) {
            img = linePicture();
        } else {
            img = std::move(_sparePictures.back());
            _sparePictures.pop_back();
        }
        img->x = -static_cast<float>(strip.numChildren() + 1) * shape.pictureW;
        strip.addChild(std::move(img));
    }
    strip.alpha = 0.0f;
    line.vx = 0.0f;
    line.vy = 0.0f;
    line.holdViewBounds();  // the strip's pictures never move; only its alpha changes
}

std::shared_ptr<MovingSprite> RocketSalvos::warningLine(const LineShape& shape) {
    // A spare of the same length when there is one, else any spare, fitted to the length.
    const Tweens& tweens = _run.engine().tweens();
    auto best = _spareLines.end();
    for (auto it = _spareLines.begin(); it != _spareLines.end(); ++it) {
        if ((*it)->inState() || tweens.hasTarget((*it)->view.get())) {
            continue;
        }
        best = it;
        if (static_cast<Container&>(*(*it)->view).numChildren() == shape.copies) {
            break;
        }
    }
    if (best == _spareLines.end()) {
        return buildLine(shape, shape.copies);
    }
    std::shared_ptr<MovingSprite> line = std::move(*best);
    _spareLines.erase(best);
    fitLine(*line, shape);
    return line;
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
    const LineShape shape = lineShape(heroSpeed);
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
        const auto& frames = a.animation(kRocketAnimation);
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

        auto line = warningLine(shape);
        line->anchor =
            Point{static_cast<float>(shape.copies) * shape.pictureW / 2.0f, -shape.pictureH / 2.0f};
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
            _sequence.tweenTo(v, {alphaTo(v, kLineAlpha)}, 0.7, Ease::Linear,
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
    _spareLines.push_back(record.line);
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
        _spareLines.push_back(r.line);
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
        const auto line = r.line;
        fadeAway(line, [this, line] { _spareLines.push_back(line); });
    }
    _rockets.clear();
}

}  // namespace pf
