#pragma once

#include <cstdint>

namespace pf {

/// One character of a bitmap font, in pixels of its page.
struct Glyph {
    std::uint32_t id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
};

}  // namespace pf
