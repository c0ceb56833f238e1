#include "Image.h"

#include "RenderContext.h"

namespace pf {

void Image::render(RenderContext& ctx, const Affine& parent, float parentAlpha) {
    if (_frame == nullptr) {
        return;
    }
    ctx.drawFrame(*_frame, localBounds(), parent * localTransform(), parentAlpha * alpha, tint,
                  smoothing);
}

}  // namespace pf
