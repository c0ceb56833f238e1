#pragma once

#include "Color.h"
#include "DisplayObject.h"
#include "Frame.h"

namespace pf {

/// A picture from an atlas frame, its top-left at the origin of its space.
class Image : public DisplayObject {
  public:
    explicit Image(const Frame* frame = nullptr) : frame_(frame) {}

    void setFrame(const Frame* frame) { frame_ = frame; }
    [[nodiscard]] const Frame* frame() const { return frame_; }
    /// Multiplied into the picture's colours; white leaves them as they are.
    Color tint;

    [[nodiscard]] Rect localBounds() const override {
        return frame_ ? Rect{0.0f, 0.0f, frame_->width, frame_->height} : Rect{};
    }
    void render(RenderContext& ctx, const Affine& parent, float parentAlpha) override;

  private:
    const Frame* frame_;
};

}  // namespace pf
