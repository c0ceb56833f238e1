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

Autopilot::Autopilot(Engine& engine, bool everyFrame) : engine_(engine) {
    if (everyFrame) {
        listener_ = engine_.frameShown.add([this] { look(); });
        listening_ = true;
    }
}

Autopilot::~Autopilot() {
    if (listening_) {
        engine_.frameShown.remove(listener_);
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
                seen_.hazards.push_back(child);
                continue;
            }
            if (n == "rocket") {
                seen_.rockets.push_back(child);
                continue;
            }
            if (n == "rocketLine") {
                // A warning is seen once it begins to show.
                if (child->alpha > 0.05f) {
                    seen_.warnings.push_back(child);
                }
                continue;
            }
            if (n == "boob") {
                seen_.orbs.push_back(child);
                continue;
            }
            if (n == "character") {
                keep(seen_.hero, child);
            } else if (n == "hider") {
                keep(seen_.area, dynamic_cast<Quad*>(child));
            } else if (n == "tapToFly") {
                keep(seen_.prompt, child);
            } else if (n == "distanceTf") {
                keep(seen_.distance, dynamic_cast<TextField*>(child));
            } else if (n == "whiteFlash") {
                keep(seen_.flash, child);
            } else if (n == "heart") {
                keep(seen_.heart, child);
            } else if (n == "hitArea") {
                keep(seen_.hitArea, child);
            } else if (n == "playBtn") {
                keep(seen_.play, dynamic_cast<Button*>(child));
            } else if (n == "gamePausedBtn1") {
                keep(seen_.home, dynamic_cast<Button*>(child));
            } else if (n == "gamePausedBtn2") {
                keep(seen_.replay, dynamic_cast<Button*>(child));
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
    engine_.pointerDown(p.x, p.y);
    down_ = true;
    ++presses_;
}

void Autopilot::release() {
    if (down_) {
        engine_.pointerUp();
    }
    down_ = false;
}

void Autopilot::look() {
    ++looks_;
    if (tapping_) {
        tapping_ = false;
        release();
        return;
    }
    seen_ = Seen{};
    scan(engine_.stage());
    const Seen& s = seen_;
    // The home screen: press play once it can be pressed.
    if (s.play != nullptr) {
        if (s.play->enabled() && s.play->alpha >= 1.0f && !down_) {
            press(centre(*s.play));
            tapping_ = true;
        }
        return;
    }
    // The game-over panel: replay, and now and then go home and play again.
    if (s.replay != nullptr) {
        release();
        if (s.replay->enabled()) {
            ++games_;
            Button* choice =
                (games_ % 5 == 0 && s.home != nullptr && s.home->enabled()) ? s.home : s.replay;
            press(centre(*choice));
            tapping_ = true;
        }
        return;
    }
    // The fight: tap the cell, a few times a second.
    if (s.hitArea != nullptr) {
        release();
        if (s.hitArea->touchable && looks_ % 8 == 0) {
            press(centre(*s.hitArea));
            tapping_ = true;
        }
        return;
    }
    // The heart after a hit: buy the second life every other time it is offered.
    if (s.heart != nullptr) {
        release();
        // Like a person, it waits until the heart has grown (under a second) before a tap.
        if (++heartSeen_ == 45 && ++hearts_ % 2 == 0) {
            press(centre(*s.heart));
            tapping_ = true;
        }
        return;
    }
    if (heartSeen_ > 0) {
        // The heart is gone: after a second life the hero rises for a second and then flies
        // on; otherwise the fight begins.
        stunned_ = false;
        waitUntil_ = looks_ + 60;
    }
    heartSeen_ = 0;
    // A hit: the hero tumbles, out of the finger's reach, until the heart has had its turn.
    if (s.flash != nullptr) {
        stunned_ = true;
    } else if (s.prompt != nullptr) {
        stunned_ = false;  // a new run
    }
    if (stunned_ || looks_ < waitUntil_) {
        release();
        haveLast_ = false;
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
        if (s.prompt->alpha >= 1.0f && !down_) {
            press(touchAt);  // the launching touch, held: the hero climbs away
        }
        haveLast_ = false;
        haveDistance_ = false;
        return;
    }
    if (s.hero == nullptr || height <= 0.0f) {
        release();
        haveLast_ = false;
        return;
    }
    // Screen points per run unit; the band is 320 units high.
    const float scale = height / 320.0f;
    const Point heroAt = centre(*s.hero);
    const float y = (heroAt.y - topLeft.y) / scale;
    const float vy = haveLast_ ? y - lastY_ : 0.0f;
    if (haveLast_ && looks_ > 1) {
        planner_.learn(y, heroHalfHeight_, lastVy_, vy, heldBefore_);
    }
    lastY_ = y;
    lastVy_ = vy;
    haveLast_ = true;

    // The score bar's distance, in metres of 17 units, tells how fast the world passes. It
    // changes a few times a second, so the change is spread over the looks since the last.
    if (s.distance != nullptr) {
        const double metres = std::strtod(s.distance->text().c_str(), nullptr);
        if (!haveDistance_) {
            lastDistance_ = metres;
            distanceLook_ = looks_;
            haveDistance_ = true;
        } else if (metres != lastDistance_) {
            const auto frames = static_cast<double>(looks_ - distanceLook_);
            const auto step = static_cast<float>((metres - lastDistance_) * 17.0 / frames);
            if (step > 0.0f && step < 100.0f) {
                pass_ += 0.3f * (step - pass_);
            }
            lastDistance_ = metres;
            distanceLook_ = looks_;
        }
    }

    FlightPlanner::View view;
    view.y = y;
    view.vy = vy;
    view.held = heldLast_;
    view.vx = pass_;
    {
        const Rect r = s.hero->localBounds();
        const Affine m = s.hero->globalTransform();
        const float sx = std::sqrt(m.a * m.a + m.b * m.b);
        const float sy = std::sqrt(m.c * m.c + m.d * m.d);
        view.halfWidth = r.w * sx / scale / 2.0f;
        view.halfHeight = r.h * sy / scale / 2.0f;
        heroHalfHeight_ = view.halfHeight;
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
        for (const FlightPlanner::Box& p : rockets_) {
            const float closing = p.x0 - b.x0;
            if (std::fabs(p.y0 - b.y0) < 1.0f && closing > pass_ && closing < 60.0f) {
                closing_ += 0.3f * (closing - closing_);
            }
        }
        rockets.push_back(b);
        if (b.x1 > -view.halfWidth) {
            view.rockets.push_back(b);
        }
    }
    rockets_ = std::move(rockets);
    view.rocketVx = std::max(closing_, pass_);
    // A warning's height stays closed for a while after the warning fades: its rocket is
    // then on the way.
    for (const DisplayObject* o : s.warnings) {
        if (box(*o, b)) {
            bool known = false;
            for (Lane& l : lanes_) {
                if (std::fabs(l.y0 - b.y0) < 1.0f) {
                    l.until = looks_ + kLaneMemory;
                    known = true;
                }
            }
            if (!known) {
                lanes_.push_back(Lane{b.y0, b.y1, looks_ + kLaneMemory});
            }
        }
    }
    std::erase_if(lanes_, [this](const Lane& l) { return l.until < looks_; });
    for (const Lane& l : lanes_) {
        view.lanes.push_back(FlightPlanner::Box{0.0f, 0.0f, l.y0, l.y1});
    }
    for (const DisplayObject* o : s.orbs) {
        if (box(*o, b)) {
            view.orbs.push_back(b);
        }
    }

    const float wave = 160.0f + 80.0f * std::sin(static_cast<float>(looks_) * kTwoPi / kWaveFrames);
    const float target = planner_.choose(view, wave);
    const bool wantLift = planner_.steer(view.y, view.vy, view.held, target);
    if (wantLift && !down_) {
        press(touchAt);
    } else if (!wantLift && down_) {
        release();
    }
    heldBefore_ = heldLast_;
    heldLast_ = down_;
}

}  // namespace pf
