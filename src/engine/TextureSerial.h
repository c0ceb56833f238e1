#pragma once

#include <SDL.h>

#include <cstdint>

namespace pf {

/// A number of its own for every texture, given on first use and kept in the texture's user
/// data (nothing else in the game sets it). Caches of things drawn from a texture key on it as
/// well as on the pointer, so a texture made where a destroyed one lay is never taken for the
/// old one. Main thread only, like all drawing.
inline std::uintptr_t textureSerial(SDL_Texture* texture) {
    auto serial = reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture));
    if (serial == 0) {
        static std::uintptr_t last = 0;
        serial = ++last;
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(serial));
    }
    return serial;
}

}  // namespace pf
