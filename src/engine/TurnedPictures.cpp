/*
 * Draws a picture once, scaled and turned, into a texture of its own and hands that texture back
 * whenever the same key comes up. get() rounds the angle to a step and looks in _kept; on a miss
 * make() draws to a render target and keepInkOnly() crops the result. make() borrows the
 * renderer's target and draw colour and the source texture's modes, and puts them back before
 * returning. Nothing is evicted: once the store is full, new pictures get null while kept ones are
 * still served.
 */
#include "TurnedPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "HeapInUse.h"
#include "TextureSerial.h"

namespace pf {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kSteps = 360 / TurnedPictures::kStepDegrees;
}  // namespace

// SDL_Rect has no comparison of its own, so its fields are compared one by one. A field added to
// Key has to be added here, or two different pictures would share an entry.
bool TurnedPictures::Key::operator==(const Key& o) const {
    return texture == o.texture && serial == o.serial && source.x == o.source.x &&
           source.y == o.source.y && source.w == o.source.w && source.h == o.source.h && w == o.w &&
           h == o.h && step == o.step && flipV == o.flipV && smooth == o.smooth;
}

std::size_t TurnedPictures::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.texture) ^ k.serial;
    // The two flags fold into one number from 0 to 3: flipV without smooth gives 2.
    for (const int v : {k.source.x, k.source.y, k.source.w, k.source.h, k.w, k.h, k.step,
                        static_cast<int>(k.flipV) * 2 + static_cast<int>(k.smooth)}) {
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    }
    return h;
}

TurnedPictures::~TurnedPictures() {
    for (auto& [key, kept] : _kept) {
        if (kept.texture != nullptr) {
            SDL_DestroyTexture(kept.texture);
        }
    }
}

SDL_Texture* TurnedPictures::get(SDL_Texture* texture, const SDL_Rect& source, int wPx, int hPx,
                                 double degrees, bool flipV, bool smooth, SDL_FRect& placePx) {
    // These null returns leave placePx untouched. A NaN or infinite angle must stop here, as
    // lround has no defined result for it.
    if (_renderer == nullptr || texture == nullptr || wPx <= 0 || hPx <= 0 || wPx > kMaxSidePx ||
        hPx > kMaxSidePx || !std::isfinite(degrees)) {
        return nullptr;
    }
    // Rounds to the nearest step and wraps into 0 to 179. 359.5° gives 179.75, so 180, which wraps
    // to 0; -3° gives -1.5, which lround takes to -2, and since % keeps the sign, kSteps is added
    // to make 178, or 356°.
    int step = static_cast<int>(std::lround(degrees / kStepDegrees)) % kSteps;
    if (step < 0) {
        step += kSteps;
    }
    const Key key{texture, textureSerial(texture), source, wPx, hPx, step, flipV, smooth};
    auto it = _kept.find(key);
    if (it == _kept.end()) {
        if (_kept.size() >= kMaxPictures) {
            return nullptr;
        }
        const std::size_t heapBefore = heapInUse();
        it = _kept.emplace(key, make(key)).first;
        const std::size_t heapAfter = heapInUse();
        // A heap that shrank counts as 0, because the unsigned difference would wrap to a huge
        // number. A reading of 0 means there is no measurement, and four bytes a pixel are counted
        // instead.
        if (heapAfter != 0) {
            // What keeping it cost: the pixels, the renderer's texture and surface, the node.
            _bytes += heapAfter > heapBefore ? heapAfter - heapBefore : 0;
        } else if (it->second.texture != nullptr) {
            _bytes += static_cast<std::size_t>(it->second.size.x) *
                      static_cast<std::size_t>(it->second.size.y) * 4;
        }
    }
    const Kept& kept = it->second;
    // The middle of the bounds is the picture's centre, so half the bounds comes off the part's
    // corner. For 22 × 22 bounds with ink at (6, 1) sized 10 × 20, the place is (-5, -10, 10, 20).
    placePx = SDL_FRect{static_cast<float>(kept.part.x) - static_cast<float>(kept.size.x) / 2.0f,
                        static_cast<float>(kept.part.y) - static_cast<float>(kept.size.y) / 2.0f,
                        static_cast<float>(kept.part.w), static_cast<float>(kept.part.h)};
    return kept.texture;
}

TurnedPictures::Kept TurnedPictures::make(const Key& k) {
    const double degrees = static_cast<double>(k.step * kStepDegrees);
    const double c = std::fabs(std::cos(degrees * kPi / 180.0));
    const double s = std::fabs(std::sin(degrees * kPi / 180.0));
    // Size of the upright box round the turned picture; the absolute sine and cosine make it hold
    // in every quadrant.
    const double boundsW = k.w * c + k.h * s;
    const double boundsH = k.w * s + k.h * c;
    // The same margin on both sides keeps the picture's centre on the texture's; one pixel
    // more holds the smoothed edge.
    const int mx = std::max(1, static_cast<int>(std::ceil((boundsW - k.w) / 2.0)) + 1);
    // A 20 × 10 picture at 90° needs 10 × 20. Across, the margin would be negative and is raised
    // to 1; down, it is 5 + 1 = 6, so the texture is 22 × 22.
    const int my = std::max(1, static_cast<int>(std::ceil((boundsH - k.h) / 2.0)) + 1);
    Kept kept;
    kept.size = SDL_Point{k.w + 2 * mx, k.h + 2 * my};
    kept.part = SDL_Rect{0, 0, kept.size.x, kept.size.y};
    kept.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     kept.size.x, kept.size.y);
    if (kept.texture == nullptr) {
        return kept;
    }
    SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_BLEND);

    // The source's pixels go in as they are (no blending onto the cleared texture, no
    // modulation): the caller modulates and blends the turned picture when it draws it.
    SDL_Texture* target = SDL_GetRenderTarget(_renderer);
    Uint8 dr = 0, dg = 0, db = 0, da = 0;
    SDL_GetRenderDrawColor(_renderer, &dr, &dg, &db, &da);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(k.texture, &blend);
    Uint8 alpha = 255;
    SDL_GetTextureAlphaMod(k.texture, &alpha);
    Uint8 r = 255, g = 255, b = 255;
    SDL_GetTextureColorMod(k.texture, &r, &g, &b);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(k.texture, &scale);

    bool ok = SDL_SetRenderTarget(_renderer, kept.texture) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        SDL_SetTextureBlendMode(k.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(k.texture, 255);
        SDL_SetTextureColorMod(k.texture, 255, 255, 255);
        SDL_SetTextureScaleMode(k.texture, k.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        const SDL_FRect dst{static_cast<float>(mx), static_cast<float>(my), static_cast<float>(k.w),
                            static_cast<float>(k.h)};
        // The null centre turns the picture about the middle of dst, which the equal margins put
        // in the middle of the texture.
        ok = SDL_RenderCopyExF(_renderer, k.texture, &k.source, &dst, degrees, nullptr,
                               k.flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE) == 0;
        // Reached whether or not the copy worked, so the source texture gets its modes back on
        // failure too.
        SDL_SetTextureBlendMode(k.texture, blend);
        SDL_SetTextureAlphaMod(k.texture, alpha);
        SDL_SetTextureColorMod(k.texture, r, g, b);
        SDL_SetTextureScaleMode(k.texture, scale);
        if (ok) {
            // Has to run before the target is set back, since it reads the pixels of the current
            // target.
            keepInkOnly(kept);
        }
    }
    SDL_SetRenderTarget(_renderer, target);
    SDL_SetRenderDrawColor(_renderer, dr, dg, db, da);
    if (!ok) {
        SDL_DestroyTexture(kept.texture);
        kept.texture = nullptr;
    }
    return kept;
}

void TurnedPictures::keepInkOnly(Kept& kept) {
    const int w = kept.size.x;
    const int h = kept.size.y;
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) !=
        0) {
        return;  // keeps the whole turned bounds
    }
    // The box starts inside out, so a picture with no ink at all ends with x1 < x0 and keeps its
    // whole texture.
    int x0 = w;
    int y0 = h;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < h; ++y) {
        const Uint32* row =
            pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) {
            // The top byte is alpha. Any value above 0 counts as ink, so the faintest smoothed
            // edge pixels stay.
            if ((row[x] >> 24) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < x0 || (x0 == 0 && y0 == 0 && x1 == w - 1 && y1 == h - 1)) {
        return;  // nothing to leave out
    }
    const int pw = x1 - x0 + 1;
    const int ph = y1 - y0 + 1;
    SDL_Texture* ink =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pw, ph);
    if (ink == nullptr) {
        return;
    }
    const Uint32* from = pixels.data() +
                         static_cast<std::size_t>(y0) * static_cast<std::size_t>(w) +
                         static_cast<std::size_t>(x0);
    // The pitch is that of the full-width buffer, not of the ink, so each step lands on the same
    // column one row down.
    if (SDL_UpdateTexture(ink, nullptr, from, w * 4) != 0) {
        SDL_DestroyTexture(ink);
        return;
    }
    SDL_SetTextureBlendMode(ink, SDL_BLENDMODE_BLEND);
    // The old texture goes only once the new one is filled; every earlier return leaves `kept`
    // whole. size stays as it was, because get() works out the centre from it.
    SDL_DestroyTexture(kept.texture);
    kept.texture = ink;
    kept.part = SDL_Rect{x0, y0, pw, ph};
}

}  // namespace pf
