/*
 * Draws an atlas frame in its parent's space, or nothing while no frame is set.
 */
#include "Image.h"

#include "RenderContext.h"

namespace pf {

void Image::resetLook(const Frame* frame) {
    x = 0.0f;
    y = 0.0f;
    scaleX = 1.0f;
    scaleY = 1.0f;
    rotation = 0.0f;
    pivotX = 0.0f;
    pivotY = 0.0f;
    alpha = 1.0f;
    visible = true;
    touchable = true;
    smoothing = true;
    tint = Color{};
    _frame = frame;
}

void Image::render(RenderContext& ctx, const Affine& parent, float parentAlpha) {
    if (_frame == nullptr) {
        return;
    }
    // Alphas multiply down the tree: 0.5 under a parent at 0.5 draws at 0.25.
    ctx.drawFrame(*_frame, localBounds(), parent * localTransform(), parentAlpha * alpha, tint,
                  smoothing);
}

}  // namespace pf
