#pragma once

#include "Color.h"
#include "DisplayObject.h"

namespace pf {

/// A filled rectangle of `w` × `h` points from the origin.
class Quad : public DisplayObject {
  public:
    Quad(float w, float h, Color color) : w(w), h(h), color(color) {}

    float w;
    float h;
    Color color;

    [[nodiscard]] Rect localBounds() const override { return Rect{0.0f, 0.0f, w, h}; }
    void render(RenderContext& ctx, const Affine& parent, float parentAlpha) override;
};

}  // namespace pf
