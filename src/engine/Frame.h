#pragma once

#include <SDL.h>

#include <string>

namespace pf {

/// One picture of an atlas page. The texture belongs to the asset registry.
struct Frame {
    std::string name;
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};         ///< pixels on the page
    float width = 0.0f;        ///< points
    float height = 0.0f;       ///< points
    bool placeholder = false;  ///< stands in for a name that was not found
};

}  // namespace pf
