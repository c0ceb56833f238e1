/*
 * Renders one frame by running the definition's painter on a cairo context over a fresh image,
 * enlarging pixel art only afterwards.
 */
#include "PictureRenderer.h"

#include <stdexcept>

#include "Canvas.h"

namespace assetgen {

Image renderPicture(const PictureDef& def, int frame, int scale) {
    const int paintScale = def.pixelArt ? 1 : scale;
    Image image(def.width * paintScale, def.height * paintScale);
    cairo_t* cr = cairo_create(image.surface());
    cairo_scale(cr, paintScale, paintScale);
    {
        Canvas canvas(cr, def.width, def.height, paintScale, def.pixelArt);
        def.paint(canvas, frame, def.frames);
    }
    // Read before cairo_destroy drops the context; cairo keeps its first error, so one check
    // covers everything painted.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("drawing '" + def.name +
                                 "' failed: " + cairo_status_to_string(status));
    }
    image.markDirty();
    return def.pixelArt && scale > 1 ? image.enlarged(scale) : image;
}

}  // namespace assetgen
