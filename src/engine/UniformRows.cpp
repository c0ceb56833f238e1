/*
 * Draws a stretched picture whose rows are each one opaque colour as filled bands instead of a
 * scaled copy. On first sight of a texture and source, draw() has read() check the pixels and
 * store one colour per row in _seen; stretch() then resamples that column to the height wanted. A
 * false return means nothing was drawn and the caller has to draw the picture itself. The pixels
 * are read once per key, so this relies on them staying the same afterwards.
 */
#include "UniformRows.h"

#include <functional>

#include "TextureSerial.h"

namespace pf {

bool UniformRows::Key::operator==(const Key& o) const {
    return texture == o.texture && serial == o.serial && source.x == o.source.x &&
           source.y == o.source.y && source.w == o.source.w && source.h == o.source.h;
}

// Equal keys must hash alike, so nothing may go in here that operator== does not compare.
std::size_t UniformRows::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.texture) ^ k.serial;
    for (const int v : {k.source.x, k.source.y, k.source.w, k.source.h}) {
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    }
    return h;
}

bool UniformRows::draw(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dst) {
    if (_renderer == nullptr || texture == nullptr) {
        return false;
    }
    // The software renderer truncates a copy's destination to whole pixels; so do the rows.
    const int x = static_cast<int>(dst.x);
    const int y = static_cast<int>(dst.y);
    const int w = static_cast<int>(dst.w);
    const int h = static_cast<int>(dst.h);
    // A copy at the source's own size needs no stretching and is left to the caller, as are areas
    // below kMinAreaPx. The area is worked out in long long, as a product of two ints could
    // overflow.
    if (w <= 0 || h <= 0 || (w == source.w && h == source.h) ||
        static_cast<long long>(w) * h < kMinAreaPx) {
        return false;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // For opaque rows, blending and plain copying both come down to overwriting, which is what the
    // fills do. Other modes depend on what lies beneath, so they are turned down.
    if (SDL_GetTextureBlendMode(texture, &blend) != 0 ||
        (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_NONE)) {
        return false;
    }
    const Key key{texture, textureSerial(texture), source};
    auto it = _seen.find(key);
    if (it == _seen.end()) {
        // A picture that does not qualify is stored as well, so it is locked and scanned only
        // once.
        it = _seen.emplace(key, read(texture, source)).first;
    }
    Rows& rows = it->second;
    // Only the latest height is kept: drawing the same picture at another height stretches its
    // column again.
    if (!rows.uniform || (rows.stretchedHeight != h && !stretch(rows, h))) {
        return false;
    }

    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(_renderer, &r, &g, &b, &a);
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(_renderer, &drawBlend);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    // Neighbouring rows of equal colour go out as one fill: five rows coloured A A A B B take two,
    // of three rows and two. `end` starts one past `top`, so the loop moves on each time.
    for (int top = 0; top < h;) {
        const std::uint32_t c = rows.stretched[static_cast<std::size_t>(top)];
        int end = top + 1;
        while (end < h && rows.stretched[static_cast<std::size_t>(end)] == c) {
            ++end;
        }
        // The colour is packed as ARGB, and each cast keeps the low byte of the shifted value.
        // Alpha is given as 255 because read() accepts opaque rows only.
        SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8),
                               static_cast<Uint8>(c), 255);
        const SDL_Rect band{x, y + top, w, end - top};
        SDL_RenderFillRect(_renderer, &band);
        top = end;
    }
    SDL_SetRenderDrawBlendMode(_renderer, drawBlend);
    SDL_SetRenderDrawColor(_renderer, r, g, b, a);
    return true;
}

UniformRows::Rows UniformRows::read(SDL_Texture* texture, const SDL_Rect& source) {
    Rows rows;
    Uint32 format = 0;
    int access = 0;
    int tw = 0;
    int th = 0;
    // Only a streaming texture of the software renderer gives its own pixels when locked.
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
        source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 ||
        source.x + source.w > tw || source.y + source.h > th) {
        return rows;
    }
    void* pixels = nullptr;
    int pitch = 0;
    // Locking with a rectangle gives the address of its first pixel, while the pitch is in bytes,
    // hence the byte arithmetic for each row below.
    if (SDL_LockTexture(texture, &source, &pixels, &pitch) != 0) {
        return rows;
    }
    rows.column.reserve(static_cast<std::size_t>(source.h));
    rows.uniform = true;
    for (int j = 0; j < source.h && rows.uniform; ++j) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const Uint8*>(pixels) + static_cast<std::ptrdiff_t>(j) * pitch);
        const std::uint32_t c = row[0];
        rows.uniform = (c >> 24) == 0xFFu;
        // Both loops stop at the first pixel that differs, and at once for a row that is not
        // opaque.
        for (int i = 1; i < source.w && rows.uniform; ++i) {
            rows.uniform = row[i] == c;
        }
        rows.column.push_back(c);
    }
    SDL_UnlockTexture(texture);
    // The column may already hold the rows read before the mismatch; they are dropped along with
    // their memory.
    if (!rows.uniform) {
        rows.column.clear();
        rows.column.shrink_to_fit();
    }
    return rows;
}

bool UniformRows::stretch(Rows& rows, int height) {
    // SDL's linear stretch of a two-pixel-wide copy of the column: its rows are computed as
    // the whole picture's are, and a row of one colour stays that colour across.
    const int srcH = static_cast<int>(rows.column.size());
    // Each colour is written twice, so a column A, B becomes A A B B.
    std::vector<std::uint32_t> from(static_cast<std::size_t>(srcH) * 2);
    for (int j = 0; j < srcH; ++j) {
        from[static_cast<std::size_t>(j) * 2] = rows.column[static_cast<std::size_t>(j)];
        from[static_cast<std::size_t>(j) * 2 + 1] = rows.column[static_cast<std::size_t>(j)];
    }
    std::vector<std::uint32_t> to(static_cast<std::size_t>(height) * 2);
    // Both surfaces use the vectors' memory rather than a copy, so the vectors must not be resized
    // while the surfaces live. The pitch of 8 is two pixels of four bytes.
    SDL_Surface* a =
        SDL_CreateRGBSurfaceWithFormatFrom(from.data(), 2, srcH, 32, 8, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* b =
        SDL_CreateRGBSurfaceWithFormatFrom(to.data(), 2, height, 32, 8, SDL_PIXELFORMAT_ARGB8888);
    const bool ok =
        a != nullptr && b != nullptr && SDL_SoftStretchLinear(a, nullptr, b, nullptr) == 0;
    // Freeing the surfaces leaves the pixels in `to`, and SDL_FreeSurface accepts null if one was
    // not made.
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    if (!ok) {
        return false;
    }
    // Changed only after the stretch has worked, so on failure the earlier colours still match
    // stretchedHeight.
    rows.stretched.resize(static_cast<std::size_t>(height));
    for (int j = 0; j < height; ++j) {
        rows.stretched[static_cast<std::size_t>(j)] = to[static_cast<std::size_t>(j) * 2];
    }
    rows.stretchedHeight = height;
    return true;
}

}  // namespace pf
