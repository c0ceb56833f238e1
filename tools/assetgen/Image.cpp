#include "Image.h"

#include <algorithm>
#include <cstring>

namespace assetgen {

Image::Image(int width, int height)
    : _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), Destroy{}),
      _width(width),
      _height(height) {}

std::uint32_t* Image::row(int y) {
    cairo_surface_flush(_surface.get());
    auto* data = cairo_image_surface_get_data(_surface.get());
    return reinterpret_cast<std::uint32_t*>(data +
                                            y * cairo_image_surface_get_stride(_surface.get()));
}

const std::uint32_t* Image::row(int y) const {
    cairo_surface_flush(_surface.get());
    const auto* data = cairo_image_surface_get_data(_surface.get());
    return reinterpret_cast<const std::uint32_t*>(
        data + y * cairo_image_surface_get_stride(_surface.get()));
}

void Image::markDirty() {
    cairo_surface_mark_dirty(_surface.get());
}

Image Image::enlarged(int factor) const {
    Image out(_width * factor, _height * factor);
    for (int y = 0; y < out.height(); ++y) {
        const std::uint32_t* src = row(y / factor);
        std::uint32_t* dst = out.row(y);
        for (int x = 0; x < out.width(); ++x) {
            dst[x] = src[x / factor];
        }
    }
    out.markDirty();
    return out;
}

void Image::blit(const Image& src, int x, int y) {
    const int x0 = std::max(0, x);
    const int x1 = std::min(_width, x + src.width());
    if (x1 <= x0) {
        return;
    }
    for (int sy = 0; sy < src.height(); ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= _height) {
            continue;
        }
        std::memcpy(row(dy) + x0, src.row(sy) + (x0 - x),
                    static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
    }
    markDirty();
}

bool Image::writePng(const std::filesystem::path& path) const {
    return cairo_surface_write_to_png(_surface.get(), path.string().c_str()) ==
           CAIRO_STATUS_SUCCESS;
}

}  // namespace assetgen
