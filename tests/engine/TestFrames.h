#pragma once

#include <SDL.h>

#include <memory>

#include "engine/Frame.h"

namespace pf::test {

/// A solid-colour texture on `renderer` as a frame of w × h points at one pixel per point.
/// The texture lives as long as the returned holder.
struct SolidFrame {
    SolidFrame(SDL_Renderer* renderer, int w, int h, SDL_Color color) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, color.r, color.g, color.b, color.a));
        frame.texture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_SetTextureBlendMode(frame.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
        frame.source = SDL_Rect{0, 0, w, h};
        frame.width = static_cast<float>(w);
        frame.height = static_cast<float>(h);
    }
    ~SolidFrame() { SDL_DestroyTexture(frame.texture); }
    SolidFrame(const SolidFrame&) = delete;
    SolidFrame& operator=(const SolidFrame&) = delete;

    Frame frame;
};

}  // namespace pf::test
