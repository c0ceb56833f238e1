#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace pf {

/// Large stretched pictures whose every row is one opaque colour (the sky's vertical
/// gradients), drawn by the software renderer as filled rows. SDL's software renderer
/// stretches a picture into a temporary surface the size of its destination and blends that
/// in, every frame: a screen-sized allocation and two passes over the screen. For such a
/// picture the stretched rows are known in advance, so a row of fills gives the same pixels.
///
/// The row colours come from SDL's own linear stretch of the picture's first column, so they
/// match what SDL_RenderCopyF would draw, to the bit. Textures are read once, on the first
/// draw, and must not change while they are in use (the atlas pages never do).
class UniformRows {
  public:
    /// Smaller destinations go through SDL_RenderCopyF, which handles them well enough.
    static constexpr int kMinAreaPx = 256 * 256;

    explicit UniformRows(SDL_Renderer* renderer) : _renderer(renderer) {}

    /// Draws `source` of `texture` stretched to `dst` (pixels) as rows of fills, as
    /// SDL_RenderCopyF would with linear scaling, full alpha and no tint. False when the
    /// picture is not a stretched one of uniform opaque rows, or too small to be worth it:
    /// the caller draws it then.
    bool draw(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dst);

    /// Pictures looked at so far, with rows or without.
    [[nodiscard]] std::size_t size() const { return _seen.size(); }

  private:
    struct Key {
        SDL_Texture* texture;
        std::uintptr_t serial;  ///< textureSerial(texture)
        SDL_Rect source;
        bool operator==(const Key& o) const;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Rows {
        bool uniform = false;
        std::vector<std::uint32_t> column;     ///< the picture's rows, ARGB8888
        int stretchedHeight = 0;               ///< the height `stretched` was made for
        std::vector<std::uint32_t> stretched;  ///< one colour per destination row
    };

    static Rows read(SDL_Texture* texture, const SDL_Rect& source);
    static bool stretch(Rows& rows, int height);

    SDL_Renderer* _renderer;
    std::unordered_map<Key, Rows, KeyHash> _seen;
};

}  // namespace pf
