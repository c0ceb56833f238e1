#pragma once

#include "Color.h"
#include "DisplayObject.h"
#include "Frame.h"

namespace pf {

/// A picture from an atlas frame, its top-left at the origin of its space.
class Image : public DisplayObject {
  public:
    explicit Image(const Frame* frame = nullptr) { _frame = frame; }

    void setFrame(const Frame* frame) { _frame = frame; }
    /// Shows `frame` with every property as a new Image has it (position, scale, rotation,
    /// pivot, alpha, visibility, touches, smoothing, tint), for a picture used again; its
    /// name, parent and listeners stay.
    void resetLook(const Frame* frame);
    [[nodiscard]] const Frame* frame() const { return _frame; }
    /// Multiplied into the picture's colours; white leaves them as they are.
    Color tint;

    [[nodiscard]] Rect localBounds() const override {
        return _frame ? Rect{0.0f, 0.0f, _frame->width, _frame->height} : Rect{};
    }
    void render(RenderContext& ctx, const Affine& parent, float parentAlpha) override;
};

}  // namespace pf
