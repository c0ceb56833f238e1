#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace assetgen {

/// An owned cairo ARGB32 image surface (premultiplied alpha, native-endian 0xAARRGGBB).
class Image {
  public:
    Image() = default;
    /// A transparent image of width × height pixels.
    Image(int width, int height);

    [[nodiscard]] bool empty() const { return !_surface; }
    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }
    [[nodiscard]] cairo_surface_t* surface() const { return _surface.get(); }

    /// Pixel row y; flushes pending cairo drawing first. Call markDirty after writing.
    [[nodiscard]] std::uint32_t* row(int y);
    [[nodiscard]] const std::uint32_t* row(int y) const;
    void markDirty();

    /// A copy enlarged `factor` times with nearest-neighbour sampling.
    [[nodiscard]] Image enlarged(int factor) const;

    /// Copies `src` to (x, y) of this image, replacing the pixels under it.
    void blit(const Image& src, int x, int y);

    /// Writes a PNG; the bytes depend only on the pixels. Returns false on failure.
    [[nodiscard]] bool writePng(const std::filesystem::path& path) const;

  private:
    struct Destroy {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    std::shared_ptr<cairo_surface_t> _surface;
    int _width = 0;
    int _height = 0;
};

}  // namespace assetgen
