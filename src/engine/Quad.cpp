/*
 * Paints the quad through fillRect(), multiplying the parent's transform and alpha by its own.
 */
#include "Quad.h"

#include "RenderContext.h"

namespace pf {

void Quad::render(RenderContext& ctx, const Affine& parent, float parentAlpha) {
    ctx.fillRect(localBounds(), parent * localTransform(), parentAlpha * alpha, color);
}

}  // namespace pf
