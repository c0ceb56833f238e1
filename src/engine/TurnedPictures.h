#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace pf {

/// Small pictures turned in steps of kStepDegrees, drawn once into textures of their own and
/// kept for the renderer's life. The software renderer makes a turned copy of the picture,
/// with several allocations, for every SDL_RenderCopyExF; a kept copy is a plain blit.
///
/// Only pictures at most kMaxSidePx device pixels each way are kept, and at most
/// kMaxPictures of them: a step of 2° moves such a picture's corners by at most half a
/// pixel. Everything else is left to the caller (get() gives null).
class TurnedPictures {
  public:
    static constexpr int kStepDegrees = 2;
    static constexpr int kMaxSidePx = 64;
    static constexpr std::size_t kMaxPictures = 1024;

    explicit TurnedPictures(SDL_Renderer* renderer) : _renderer(renderer) {}
    /// Destroys the kept textures; call it before the renderer goes.
    ~TurnedPictures();
    TurnedPictures(const TurnedPictures&) = delete;
    TurnedPictures& operator=(const TurnedPictures&) = delete;

    /// The picture `source` of `texture` scaled to `wPx` × `hPx`, flipped vertically when
    /// `flipV`, turned clockwise by `degrees` rounded to the step, about its centre; where to
    /// draw it, at its own size, in `placePx`, relative to the picture's centre. Only the
    /// turned picture's ink is kept (its transparent margins are left out), so the place is
    /// not centred in general. The texture's alpha, colour modulation and blend mode are left
    /// as they were. Null when the picture is too large, the store is full, or the texture
    /// cannot be made.
    SDL_Texture* get(SDL_Texture* texture, const SDL_Rect& source, int wPx, int hPx, double degrees,
                     bool flipV, bool smooth, SDL_FRect& placePx);

    [[nodiscard]] std::size_t size() const { return _kept.size(); }
    /// Heap bytes the kept turned pictures hold: measured around each keeping where the C
    /// library tells (glibc, or AddressSanitizer's allocator), so the renderer's own records count
    /// too; elsewhere their pixel bytes. The store fills as new turns and sizes come up, up to
    /// kMaxPictures, so memory checks of a long run leave it out.
    [[nodiscard]] std::size_t bytes() const { return _bytes; }

  private:
    struct Key {
        SDL_Texture* texture;
        std::uintptr_t serial;  ///< textureSerial(texture)
        SDL_Rect source;
        int w;
        int h;
        int step;
        bool flipV;
        bool smooth;
        bool operator==(const Key& o) const;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Kept {
        SDL_Texture* texture = nullptr;  ///< null: could not be made; not tried again
        SDL_Point size{0, 0};            ///< the turned bounds, centred on the picture's centre
        SDL_Rect part{0, 0, 0, 0};       ///< what `texture` holds of the bounds
    };

    Kept make(const Key& key);
    /// With `kept`'s texture the render target, just drawn: swaps it for a texture of its
    /// ink alone. Keeps it as it is when there is nothing to leave out or on failure.
    void keepInkOnly(Kept& kept);

    SDL_Renderer* _renderer;
    std::unordered_map<Key, Kept, KeyHash> _kept;
    std::size_t _bytes = 0;
};

}  // namespace pf
