/*
 * Turns the touches that reach one picture into a pressed state and a notification. The handler
 * added to touched feeds onTouch(), which updates _pressed, and show() then picks the frame from
 * it. trigger() reaches the same notification without a touch and leaves _pressed alone.
 */
#include "Button.h"

#include "Stage.h"

namespace pf {

Button::Button(const Frame* up, const Frame* down)
    : _image(std::make_shared<Image>(up)), _up(up), _down(down) {
    addChild(_image);
    touched.add([this](const Touch& t) { onTouch(t); });
}

void Button::setFrames(const Frame* up, const Frame* down) {
    _up = up;
    _down = down;
    show();
}

void Button::setEnabled(bool enabled) {
    _enabled = enabled;
    // Ends a press in progress, so a lift arriving after the button is enabled again does not fire
    // by itself.
    if (!enabled) {
        _pressed = false;
    }
    show();
}

void Button::show() {
    _image->setFrame(_pressed && _down != nullptr ? _down : _up);
}

bool Button::trigger() {
    if (!_enabled) {
        return false;
    }
    const DisplayObject* top = this;
    // Climbs to the root and gives up at the first hidden or untouchable object; top ends as the
    // outermost ancestor.
    for (const DisplayObject* o = this; o != nullptr; o = o->parent()) {
        if (!o->visible || !o->touchable) {
            return false;
        }
        top = o;
    }
    if (dynamic_cast<const Stage*>(top) == nullptr) {
        return false;  // not on the stage: nothing a person could press
    }
    triggered.notify();
    return true;
}

void Button::onTouch(const Touch& t) {
    if (!_enabled) {
        return;
    }
    switch (t.phase) {
        case TouchPhase::Began:
            _pressed = true;
            break;
        case TouchPhase::Moved:
            _pressed = t.overTarget;
            break;
        // The button is back at rest before listeners run, so they see pressed() as false.
        case TouchPhase::Ended: {
            const bool fire = _pressed && t.overTarget;
            _pressed = false;
            show();
            if (fire) {
                triggered.notify();
            }
            return;
        }
    }
    show();
}

void Button::render(RenderContext& ctx, const Affine& parent, float parentAlpha) {
    Container::render(ctx, parent, _enabled ? parentAlpha : parentAlpha * kDisabledAlpha);
}

DisplayObject* Button::hitTest(Point local) {
    if (!visible || !touchable) {
        return nullptr;
    }
    // The whole button is one target, whatever it holds.
    return localBounds().contains(local) ? this : nullptr;
}

}  // namespace pf
