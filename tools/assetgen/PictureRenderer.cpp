#include "PictureRenderer.h"

#include <stdexcept>

#include "Canvas.h"

namespace assetgen {

Image renderPicture(const PictureSpec& spec, int frame, int scale) {
    const int paintScale = spec.pixelArt ? 1 : scale;
    Image image(spec.width * paintScale, spec.height * paintScale);
    cairo_t* cr = cairo_create(image.surface());
    cairo_scale(cr, paintScale, paintScale);
    {
        Canvas canvas(cr, spec.width, spec.height, paintScale, spec.pixelArt);
        spec.paint(canvas, frame, spec.frames);
    }
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("drawing '" + spec.name + "' failed: " +
                                 cairo_status_to_string(status));
    }
    image.markDirty();
    return spec.pixelArt && scale > 1 ? image.enlarged(scale) : image;
}

}  // namespace assetgen
