#include "Autopilot.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Quad.h"

namespace pf {

namespace {
/// Frames the pilot looks ahead from the hero's current climb or fall.
constexpr float kLookAhead = 10.0f;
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

DisplayObject* Autopilot::findShown(Container& c, const char* name) {
    if (!c.visible) {
        return nullptr;
    }
    for (std::size_t i = c.numChildren(); i-- > 0;) {
        DisplayObject* child = c.childAt(i).get();
        if (!child->visible) {
            continue;
        }
        if (child->name == name) {
            return child;
        }
        if (auto* sub = dynamic_cast<Container*>(child)) {
            if (DisplayObject* hit = findShown(*sub, name)) {
                return hit;
            }
        }
    }
    return nullptr;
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
    Stage& stage = engine_.stage();
    // The home screen: press play once it can be pressed.
    if (auto* play = dynamic_cast<Button*>(findShown(stage, "playBtn"))) {
        if (play->enabled() && play->alpha >= 1.0f && !down_) {
            press(centre(*play));
            tapping_ = true;
        }
        return;
    }
    // The game-over panel: replay, and now and then go home and play again.
    if (auto* replay = dynamic_cast<Button*>(findShown(stage, "gamePausedBtn2"))) {
        auto* home = dynamic_cast<Button*>(findShown(stage, "gamePausedBtn1"));
        release();
        if (replay->enabled()) {
            ++games_;
            Button* choice =
                (games_ % 5 == 0 && home != nullptr && home->enabled()) ? home : replay;
            press(centre(*choice));
            tapping_ = true;
        }
        return;
    }
    // The fight: tap the cell, a few times a second.
    if (DisplayObject* cell = findShown(stage, "hitArea")) {
        release();
        if (cell->touchable && looks_ % 8 == 0) {
            press(centre(*cell));
            tapping_ = true;
        }
        return;
    }
    // The heart after a hit: buy the second life every other time it is offered.
    if (DisplayObject* heart = findShown(stage, "heart")) {
        release();
        // Like a person, it waits until the heart has grown (under a second) before a tap.
        if (++heartSeen_ == 45 && ++hearts_ % 2 == 0) {
            press(centre(*heart));
            tapping_ = true;
        }
        return;
    }
    heartSeen_ = 0;
    // A run: its area is the hider's, the hero is its picture.
    auto* area = dynamic_cast<Quad*>(findShown(stage, "hider"));
    if (area == nullptr) {
        release();
        return;
    }
    const Point topLeft = area->localToGlobal({0.0f, 0.0f});
    const Point bottomRight = area->localToGlobal({area->w, area->h});
    const float height = bottomRight.y - topLeft.y;
    // Well left of the pause button and below the score bar.
    const Point touchAt{topLeft.x + (bottomRight.x - topLeft.x) * 0.3f, topLeft.y + height * 0.55f};
    if (DisplayObject* prompt = findShown(stage, "tapToFly")) {
        if (prompt->alpha >= 1.0f && !down_) {
            press(touchAt);  // the launching touch, held: the hero climbs away
        }
        haveLast_ = false;
        return;
    }
    DisplayObject* hero = findShown(stage, "character");
    if (hero == nullptr || height <= 0.0f) {
        release();
        haveLast_ = false;
        return;
    }
    // In the band's own units: 0 at the top, 320 at the bottom.
    const float y = (centre(*hero).y - topLeft.y) / height * 320.0f;
    const float climb = haveLast_ ? y - lastY_ : 0.0f;
    lastY_ = y;
    haveLast_ = true;
    const float target =
        160.0f + 80.0f * std::sin(static_cast<float>(looks_) * kTwoPi / kWaveFrames);
    const bool wantLift = y + climb * kLookAhead > target;
    if (wantLift && !down_) {
        press(touchAt);
    } else if (!wantLift && down_) {
        release();
    }
}

}  // namespace pf
