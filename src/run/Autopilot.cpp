#include "Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Quad.h"
#include "engine/Stage.h"
#include "engine/TextField.h"

namespace pf {

namespace {
/// Looks a rocket warning is kept in mind after it was last seen.
constexpr std::uint64_t kLaneMemory = 40;
/// Frames of one wave of the path.
constexpr float kWaveFrames = 720.0f;
constexpr float kTwoPi = 6.2831853071795864769f;
}  // namespace

Autopilot::Autopilot(Engine& engine, bool everyFrame) : _engine(engine), _shopper(engine) {
    if (everyFrame) {
        _listener = _engine.frameShown.add([this] { look(); });
        _listening = true;
    }
}

Autopilot::~Autopilot() {
    if (_listening) {
        _engine.frameShown.remove(_listener);
    }
}

void Autopilot::scan(Container& c) {
    if (!c.visible) {
        return;
    }
    auto keep = [](auto*& slot, auto* found) {
        if (slot == nullptr) {
            slot = found;
        }
    };
    for (std::size_t i = c.numChildren(); i-- > 0;) {
        DisplayObject* child = c.childAt(i).get();
        if (!child->visible) {
            continue;
        }
        const std::string& n = child->name;
        if (!n.empty()) {
            if (n == "cancer" || n == "groundCancer") {
                _seen.hazards.push_back(child);
                continue;
            }
            if (n == "rocket") {
                _seen.rockets.push_back(child);
                continue;
            }
            if (n == "rocketLine") {
                // A warning is seen once it begins to show.
                if (child->alpha > 0.05f) {
                    _seen.warnings.push_back(child);
                }
                continue;
            }
            if (n == "boob") {
                _seen.orbs.push_back(child);
                continue;
            }
            if (n == "character") {
                keep(_seen.hero, child);
            } else if (n == "hider") {
                keep(_seen.area, dynamic_cast<Quad*>(child));
            } else if (n == "tapToFly") {
                keep(_seen.prompt, child);
            } else if (n == "distanceTf") {
                keep(_seen.distance, dynamic_cast<TextField*>(child));
            } else if (n == "whiteFlash") {
                keep(_seen.flash, child);
            } else if (n == "heart") {
                keep(_seen.heart, child);
            } else if (n == "hitArea") {
                keep(_seen.hitArea, child);
            } else if (n == "playBtn") {
                keep(_seen.play, dynamic_cast<Button*>(child));
            } else if (n == "gamePausedBtn1") {
                keep(_seen.home, dynamic_cast<Button*>(child));
            } else if (n == "gamePausedBtn2") {
                keep(_seen.replay, dynamic_cast<Button*>(child));
            }
        }
        if (auto* sub = dynamic_cast<Container*>(child)) {
            scan(*sub);
        }
    }
}

Point Autopilot::centre(const DisplayObject& o) {
    const Rect r = o.localBounds();
    return o.localToGlobal({r.x + r.w / 2.0f, r.y + r.h / 2.0f});
}

void Autopilot::press(Point p) {
    _engine.pointerDown(p.x, p.y);
    _down = true;
    ++_presses;
}

void Autopilot::release() {
    if (_down) {
        _engine.pointerUp();
    }
    _down = false;
}

void Autopilot::look() {
    if (_handsOff) {
        return;
    }
    ++_looks;
    if (_tapping) {
        _tapping = false;
        release();
        return;
    }
    if (_shopper.busy()) {
        if (const std::optional<Point> at = _shopper.look()) {
            press(*at);
            _tapping = true;
            return;
        }
        if (_shopper.visiting()) {
            return;
        }
    }
    _seen = Seen{};
    scan(_engine.stage());
    const Seen& s = _seen;
    // The home screen: press play once it can be pressed, after a planned visit to the store.
    if (s.play != nullptr) {
        if (!_shopper.busy() && s.play->enabled() && s.play->alpha >= 1.0f && !_down) {
            press(centre(*s.play));
            _tapping = true;
        }
        return;
    }
    // The game-over panel: replay, and now and then go home and play again.
    if (s.replay != nullptr) {
        release();
        if (s.replay->enabled()) {
            ++_games;
            Button* choice =
                (_games % 5 == 0 && s.home != nullptr && s.home->enabled()) ? s.home : s.replay;
            if (choice == s.home) {
                _shopper.plan();
            }
            press(centre(*choice));
            _tapping = true;
        }
        return;
    }
    // The fight: tap the cell, a few times a second.
    if (s.hitArea != nullptr) {
        release();
        if (s.hitArea->touchable && _looks % 8 == 0) {
            press(centre(*s.hitArea));
            _tapping = true;
        }
        return;
    }
    // The heart after a hit: buy the second life every other time it is offered.
    if (s.heart != nullptr) {
        release();
        // Like a person, it waits until the heart has grown (under a second) before a tap.
        if (++_heartSeen == 45 && ++_hearts % 2 == 0) {
            press(centre(*s.heart));
            _tapping = true;
        }
        return;
    }
    if (_heartSeen > 0) {
        // The heart is gone: after a second life the hero rises for a second and then flies
        // on; otherwise the fight begins.
        _stunned = false;
        _waitUntil = _looks + 60;
    }
    _heartSeen = 0;
    // A hit: the hero tumbles, out of the finger's reach, until the heart has had its turn.
    if (s.flash != nullptr) {
        _stunned = true;
    } else if (s.prompt != nullptr) {
        _stunned = false;  // a new run
    }
    if (_stunned || _looks < _waitUntil) {
        release();
        _haveLast = false;
        return;
    }
    fly(s);
}

void Autopilot::fly(const Seen& s) {
    // A run: its area is the hider's, the hero is its picture.
    if (s.area == nullptr) {
        release();
        return;
    }
    const Point topLeft = s.area->localToGlobal({0.0f, 0.0f});
    const Point bottomRight = s.area->localToGlobal({s.area->w, s.area->h});
    const float height = bottomRight.y - topLeft.y;
    // Well left of the pause button and below the score bar.
    const Point touchAt{topLeft.x + (bottomRight.x - topLeft.x) * 0.3f, topLeft.y + height * 0.55f};
    if (s.prompt != nullptr) {
        if (s.prompt->alpha >= 1.0f && !_down) {
            press(touchAt);  // the launching touch, held: the hero climbs away
        }
        _haveLast = false;
        _haveDistance = false;
        return;
    }
    if (s.hero == nullptr || height <= 0.0f) {
        release();
        _haveLast = false;
        return;
    }
    // Screen points per run unit; the band is 320 units high.
    const float scale = height / 320.0f;
    const Point heroAt = centre(*s.hero);
    const float y = (heroAt.y - topLeft.y) / scale;
    const float vy = _haveLast ? y - _lastY : 0.0f;
    if (_haveLast && _looks > 1) {
        _planner.learn(y, _heroHalfHeight, _lastVy, vy, _heldBefore);
    }
    _lastY = y;
    _lastVy = vy;
    _haveLast = true;

    // The score bar's distance, in metres of 17 units, tells how fast the world passes. It
    // changes a few times a second, so the change is spread over the looks since the last.
    if (s.distance != nullptr) {
        const double metres = std::strtod(s.distance->text().c_str(), nullptr);
        if (!_haveDistance) {
            _lastDistance = metres;
            _distanceLook = _looks;
            _haveDistance = true;
        } else if (metres != _lastDistance) {
            const auto frames = static_cast<double>(_looks - _distanceLook);
            const auto step = static_cast<float>((metres - _lastDistance) * 17.0 / frames);
            if (step > 0.0f && step < 100.0f) {
                _pass += 0.3f * (step - _pass);
            }
            _lastDistance = metres;
            _distanceLook = _looks;
        }
    }

    FlightPlanner::View view;
    view.y = y;
    view.vy = vy;
    view.held = _heldLast;
    view.vx = _pass;
    {
        const Rect r = s.hero->localBounds();
        const Affine m = s.hero->globalTransform();
        const float sx = std::sqrt(m.a * m.a + m.b * m.b);
        const float sy = std::sqrt(m.c * m.c + m.d * m.d);
        view.halfWidth = r.w * sx / scale / 2.0f;
        view.halfHeight = r.h * sy / scale / 2.0f;
        _heroHalfHeight = view.halfHeight;
    }
    // Only what lies on the screen counts: a person cannot see further.
    auto box = [&](const DisplayObject& o, FlightPlanner::Box& out) {
        const Rect r = o.globalTransform().applyBounds(o.localBounds());
        if (r.x > bottomRight.x || r.x + r.w < topLeft.x) {
            return false;
        }
        out.x0 = (r.x - heroAt.x) / scale;
        out.x1 = (r.x + r.w - heroAt.x) / scale;
        out.y0 = (r.y - topLeft.y) / scale;
        out.y1 = (r.y + r.h - topLeft.y) / scale;
        return true;
    };
    FlightPlanner::Box b;
    for (const DisplayObject* o : s.hazards) {
        if (box(*o, b)) {
            // Of acid only the pool is deadly, not the vapour above it: a band at the bottom
            // of the picture, about a third as deep as it is wide.
            if (o->name == "groundCancer") {
                b.y0 = std::max(b.y0, b.y1 - (b.x1 - b.x0) * 0.32f);
            }
            view.hazards.push_back(b);
        }
    }
    // Rockets: how fast they close is read off their way across the screen since the last
    // look; one that has passed the hero is no danger any more.
    std::vector<FlightPlanner::Box> rockets;
    for (const DisplayObject* o : s.rockets) {
        if (!box(*o, b)) {
            continue;
        }
        for (const FlightPlanner::Box& p : _rockets) {
            const float closing = p.x0 - b.x0;
            if (std::fabs(p.y0 - b.y0) < 1.0f && closing > _pass && closing < 60.0f) {
                _closing += 0.3f * (closing - _closing);
            }
        }
        rockets.push_back(b);
        if (b.x1 > -view.halfWidth) {
            view.rockets.push_back(b);
        }
    }
    _rockets = std::move(rockets);
    view.rocketVx = std::max(_closing, _pass);
    // A warning's height stays closed for a while after the warning fades: its rocket is
    // then on the way.
    for (const DisplayObject* o : s.warnings) {
        if (box(*o, b)) {
            bool known = false;
            for (Lane& l : _lanes) {
                if (std::fabs(l.y0 - b.y0) < 1.0f) {
                    l.until = _looks + kLaneMemory;
                    known = true;
                }
            }
            if (!known) {
                _lanes.push_back(Lane{b.y0, b.y1, _looks + kLaneMemory});
            }
        }
    }
    std::erase_if(_lanes, [this](const Lane& l) { return l.until < _looks; });
    for (const Lane& l : _lanes) {
        view.lanes.push_back(FlightPlanner::Box{0.0f, 0.0f, l.y0, l.y1});
    }
    for (const DisplayObject* o : s.orbs) {
        if (box(*o, b)) {
            view.orbs.push_back(b);
        }
    }

    const float wave = 160.0f + 80.0f * std::sin(static_cast<float>(_looks) * kTwoPi / kWaveFrames);
    const float target = _planner.choose(view, wave);
    const bool wantLift = _planner.steer(view.y, view.vy, view.held, target);
    if (wantLift && !_down) {
        press(touchAt);
    } else if (!wantLift && _down) {
        release();
    }
    _heldBefore = _heldLast;
    _heldLast = _down;
}

}  // namespace pf
