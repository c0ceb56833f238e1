#pragma once

#include <memory>

#include "Container.h"
#include "Image.h"

namespace pf {

/// A picture button: shows its up picture, its down picture while a finger holds it, and
/// is triggered when the finger lifts over it. A disabled button ignores touches and is
/// drawn at half alpha.
class Button : public Container {
  public:
    Button(const Frame* up, const Frame* down);

    Signal<> triggered;

    void setEnabled(bool enabled);
    /// Does what a finger's press and release over it would, for a key that stands for the
    /// button: triggers it when it is enabled, on the stage, and it and every container above
    /// it are shown and touchable. Returns whether it did.
    bool trigger();
    [[nodiscard]] bool enabled() const { return _enabled; }
    [[nodiscard]] bool pressed() const { return _pressed; }
    void setFrames(const Frame* up, const Frame* down);

    /// Alpha of a disabled button.
    static constexpr float kDisabledAlpha = 0.5f;

    void render(RenderContext& ctx, const Affine& parent, float parentAlpha) override;
    DisplayObject* hitTest(Point local) override;

  private:
    void onTouch(const Touch& t);
    void show();

    std::shared_ptr<Image> _image;
    const Frame* _up;
    const Frame* _down;
    bool _enabled = true;
    bool _pressed = false;
};

}  // namespace pf
