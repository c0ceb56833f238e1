#include "Image.h"

#include "RenderContext.h"

namespace pf {

void Image::render(RenderContext& ctx, const Affine& parent, float parentAlpha) {
    if (frame_ == nullptr) {
        return;
    }
    ctx.drawFrame(*frame_, localBounds(), parent * localTransform(), parentAlpha * alpha, tint,
                  smoothing);
}

}  // namespace pf
