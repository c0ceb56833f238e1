#include "Button.h"

namespace pf {

Button::Button(const Frame* up, const Frame* down)
    : image_(std::make_shared<Image>(up)), up_(up), down_(down) {
    addChild(image_);
    touched.add([this](const Touch& t) { onTouch(t); });
}

void Button::setFrames(const Frame* up, const Frame* down) {
    up_ = up;
    down_ = down;
    show();
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        pressed_ = false;
    }
    show();
}

void Button::show() {
    image_->setFrame(pressed_ && down_ != nullptr ? down_ : up_);
}

void Button::onTouch(const Touch& t) {
    if (!enabled_) {
        return;
    }
    switch (t.phase) {
        case TouchPhase::Began:
            pressed_ = true;
            break;
        case TouchPhase::Moved:
            pressed_ = t.overTarget;
            break;
        case TouchPhase::Ended: {
            const bool fire = pressed_ && t.overTarget;
            pressed_ = false;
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
    Container::render(ctx, parent, enabled_ ? parentAlpha : parentAlpha * kDisabledAlpha);
}

DisplayObject* Button::hitTest(Point local) {
    if (!visible || !touchable) {
        return nullptr;
    }
    // The whole button is one target, whatever it holds.
    return localBounds().contains(local) ? this : nullptr;
}

}  // namespace pf
