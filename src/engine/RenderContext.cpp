/*
 * Draws textures and rectangles by multiplying stage points by _ppp and subtracting _origin, which
 * yields pixels of the current target. drawTexture() goes from a straight copy through a rotated
 * copy to two triangles, as the transform demands. drawStandIn() trims and snaps a stretched
 * picture itself and hands the other cases to drawTexture(). Clips are stored in target pixels, so
 * the scale and target must be set before one is pushed. After a change of clip stack or target,
 * applyClip() has to run, because SDL holds the resulting rectangle.
 */
#include "RenderContext.h"

#include <algorithm>
#include <cmath>

#include "TurnedPictures.h"
#include "UniformRows.h"

namespace pf {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;

// SDL keeps these settings on the texture, not on the copy, so they are set again before drawing
// or the previous user's values would remain. Alpha is clamped first because the cast to Uint8
// would wrap; 0.5 becomes 128.
void setTextureState(SDL_Texture* t, float alpha, Color tint, bool smooth) {
    SDL_SetTextureAlphaMod(
        t, static_cast<Uint8>(std::lround(std::fmin(1.0f, std::fmax(0.0f, alpha)) * 255.0f)));
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

/// Pixel art (drawn without smoothing) keeps square, even pixels: nearest sampling only where
/// each of its pixels covers a whole number of screen pixels. At any other ratio a nearest
/// copy would make some strokes a pixel wider than others, so it is filtered linearly instead:
/// the pictures are already enlarged by whole factors with nearest sampling, so that is the
/// sharp-bilinear way of drawing them.
bool wholeMultiple(float ratio) {
    // A ratio of 1.995 counts as 2, while 1.5 does not pass. Requiring n >= 1 refuses tiny ratios
    // such as 0.004, which would otherwise match 0.
    const float n = std::round(ratio);
    return n >= 1.0f && std::fabs(ratio - n) < 0.01f;
}
// An empty source answers true before the ratios are worked out, which avoids a division by zero.
// Both directions must be whole multiples for nearest sampling to stay.
bool smoothAt(bool smooth, float wPx, float hPx, const SDL_Rect& source) {
    return smooth || source.w <= 0 || source.h <= 0 ||
           !wholeMultiple(wPx / static_cast<float>(source.w)) ||
           !wholeMultiple(hPx / static_cast<float>(source.h));
}
}  // namespace

RenderContext::RenderContext(SDL_Renderer* renderer, float pixelsPerPoint, TurnedPictures* turned,
                             UniformRows* rows)
    : _renderer(renderer), _ppp(pixelsPerPoint), _turned(turned), _rows(rows) {}

// _origin is subtracted when drawing, so the screen position goes in negated: with originPx.x at
// 100, stage pixel 0 lands at 0 - (-100) = 100. While a texture is the target the values are only
// stored, and setTarget(nullptr) picks them up later.
void RenderContext::placeOnScreen(SDL_FPoint originPx, const Rect& framePx) {
    _screenOrigin = originPx;
    _screenFrame = framePx;
    if (_onScreen) {
        _origin = SDL_FPoint{-originPx.x, -originPx.y};
        applyClip();
    }
}

void RenderContext::drawTexture(SDL_Texture* texture, const SDL_Rect& source, const Rect& local,
                                const Affine& m, float alpha, Color tint, bool smooth) {
    if (texture == nullptr || alpha <= 0.0f || _renderer == nullptr) {
        return;
    }
    ++_drawCalls;
    if (m.axisAligned()) {
        const Point p0 = m.apply({local.x, local.y});
        const Point p1 = m.apply({local.right(), local.bottom()});
        float x0 = p0.x * _ppp - _origin.x;
        float y0 = p0.y * _ppp - _origin.y;
        float x1 = p1.x * _ppp - _origin.x;
        float y1 = p1.y * _ppp - _origin.y;
        int flip = SDL_FLIP_NONE;
        // A mirroring transform brings the corners out in reverse order. SDL needs a positive
        // size, so the corners are swapped and the mirroring is passed on as a flip flag.
        if (x1 < x0) {
            std::swap(x0, x1);
            flip |= SDL_FLIP_HORIZONTAL;
        }
        if (y1 < y0) {
            std::swap(y0, y1);
            flip |= SDL_FLIP_VERTICAL;
        }
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        smooth = smoothAt(smooth, dst.w, dst.h, source);
        setTextureState(texture, alpha, tint, smooth);
        if (flip == SDL_FLIP_NONE) {
            // The row filler is tried only for an untinted, smoothed, unflipped picture whose
            // alpha rounds to 255, which is what the 254.5 stands for. If draw() returns false,
            // the ordinary copy follows.
            const bool plain = smooth && tint.r == 255 && tint.g == 255 && tint.b == 255 &&
                               alpha * 255.0f >= 254.5f;
            if (plain && _rows != nullptr && _rows->draw(texture, source, dst)) {
                return;
            }
            SDL_RenderCopyF(_renderer, texture, &source, &dst);
        } else {
            SDL_RenderCopyExF(_renderer, texture, &source, &dst, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    // Splits the matrix into a turn and two scales; a negative sy means it also mirrors. For a =
    // 1.2, b = 1.6, c = -2.4, d = 1.8, sx is 2, the determinant 6 and sy 3. The sine is 0.8 and
    // the cosine 0.6, so c matches -0.8 × 3 and d matches 0.6 × 3: no skew.
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float det = m.a * m.d - m.b * m.c;
    const float sy = sx > 0.0f ? det / sx : 0.0f;
    const float angle = std::atan2(m.b, m.a);
    // Rotation and scale only (no skew): c and d follow from a and b.
    const bool rigid = std::fabs(m.c + std::sin(angle) * sy) < 1e-3f &&
                       std::fabs(m.d - std::cos(angle) * sy) < 1e-3f;
    if (rigid) {
        // SDL turns a copy about the middle of its destination when given no centre, so the middle
        // is transformed and the unturned rectangle is laid around it.
        const Point centre = m.apply({local.x + local.w / 2.0f, local.y + local.h / 2.0f});
        const float w = local.w * sx * _ppp;
        const float h = local.h * std::fabs(sy) * _ppp;
        const float cx = centre.x * _ppp - _origin.x;
        const float cy = centre.y * _ppp - _origin.y;
        smooth = smoothAt(smooth, w, h, source);
        setTextureState(texture, alpha, tint, smooth);
        if (_turned != nullptr) {
            SDL_FRect place{0.0f, 0.0f, 0.0f, 0.0f};
            const std::size_t kept = _turned->size();
            SDL_Texture* t = _turned->get(texture, source, static_cast<int>(std::lround(w)),
                                          static_cast<int>(std::lround(h)), angle * kRadToDeg,
                                          sy < 0.0f, smooth, place);
            if (_turned->size() != kept) {
                applyClip();  // a new turned copy was drawn on a target of its own
            }
            if (t != nullptr) {
                // The turned copy is a texture of its own, so the state set on the original does
                // not reach it.
                setTextureState(t, alpha, tint, smooth);
                // The place filled in by get() is an offset from the picture's centre. When get()
                // returns null, the rotated copy below draws the picture instead.
                const SDL_FRect at{cx + place.x, cy + place.y, place.w, place.h};
                SDL_RenderCopyF(_renderer, t, nullptr, &at);
                return;
            }
        }
        // A vertical flip plus the angle covers mirroring either way: for a = -1, d = 1 the angle
        // is 180 degrees and sy is -1, and a half turn of an upside-down picture is a left-right
        // mirror image.
        const SDL_FRect dst{cx - w / 2.0f, cy - h / 2.0f, w, h};
        SDL_RenderCopyExF(_renderer, texture, &source, &dst, angle * kRadToDeg, nullptr,
                          sy < 0.0f ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return;
    }
    setTextureState(texture, alpha, tint, smooth);
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // SDL_RenderGeometry takes texture coordinates as fractions of the whole texture, so the
    // source rectangle is divided by the texture's size, not its own.
    const float u0 = static_cast<float>(source.x) / static_cast<float>(tw);
    const float v0 = static_cast<float>(source.y) / static_cast<float>(th);
    const float u1 = static_cast<float>(source.x + source.w) / static_cast<float>(tw);
    const float v1 = static_cast<float>(source.y + source.h) / static_cast<float>(th);
    const Point corners[4] = {m.apply({local.x, local.y}), m.apply({local.right(), local.y}),
                              m.apply({local.right(), local.bottom()}),
                              m.apply({local.x, local.bottom()})};
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position =
            SDL_FPoint{corners[i].x * _ppp - _origin.x, corners[i].y * _ppp - _origin.y};
        v[i].color = SDL_Color{255, 255, 255, 255};
        v[i].tex_coord = uv[i];
    }
    // The corners run round the outline, so these two triangles share the diagonal from 0 to 2 and
    // cover the quad without overlapping.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, v, 4, indices, 6);
}

void RenderContext::drawStandIn(SDL_Texture* texture, const SDL_Rect& source, const Rect& local,
                                const Affine& m, float alpha) {
    if (_renderer == nullptr || texture == nullptr || alpha <= 0.0f || !m.axisAligned() ||
        source.w <= 0 || source.h <= 0) {
        drawTexture(texture, source, local, m, alpha, Color{}, true);
        return;
    }
    const Point p0 = m.apply({local.x, local.y});
    const Point p1 = m.apply({local.right(), local.bottom()});
    const float x0 = p0.x * _ppp - _origin.x;
    const float y0 = p0.y * _ppp - _origin.y;
    // Target pixels per source pixel, signed: a mirrored picture gives a negative value and goes
    // to drawTexture(), as does one drawn at its own size.
    const float sx = (p1.x * _ppp - _origin.x - x0) / static_cast<float>(source.w);
    const float sy = (p1.y * _ppp - _origin.y - y0) / static_cast<float>(source.h);
    const bool stretched = std::fabs(sx - 1.0f) > 1e-3f || std::fabs(sy - 1.0f) > 1e-3f;
    if (sx <= 0.0f || sy <= 0.0f || !stretched) {
        drawTexture(texture, source, local, m, alpha, Color{}, true);
        return;
    }
    int targetW = 0;
    int targetH = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(_renderer)) {
        SDL_QueryTexture(target, nullptr, nullptr, &targetW, &targetH);
    } else {
        SDL_GetRendererOutputSize(_renderer, &targetW, &targetH);
    }
    const bool crosses =
        x0 < 0.0f || y0 < 0.0f || x0 + sx * source.w > targetW || y0 + sy * source.h > targetH;
    // The first and last source pixels whose picture lies wholly inside, each way.
    const int c0 = x0 < 0.0f ? static_cast<int>(std::ceil(-x0 / sx)) : 0;
    const int r0 = y0 < 0.0f ? static_cast<int>(std::ceil(-y0 / sy)) : 0;
    // With x0 = -5, sx = 2 and a target 100 wide, c0 is ceil(2.5) = 3, starting at pixel 1, and c1
    // is at most floor(52.5) = 52, ending at 99. A picture that does not cross keeps its full
    // width, so a quotient rounded just below a whole number cannot cost it the last column.
    const int c1 =
        crosses ? std::min(source.w, static_cast<int>(std::floor((targetW - x0) / sx))) : source.w;
    const int r1 =
        crosses ? std::min(source.h, static_cast<int>(std::floor((targetH - y0) / sy))) : source.h;
    if (c1 <= c0 || r1 <= r0) {
        return;
    }
    ++_drawCalls;
    const SDL_Rect src{source.x + c0, source.y + r0, c1 - c0, r1 - r0};
    SDL_Rect dst{static_cast<int>(std::lround(x0 + sx * c0)),
                 static_cast<int>(std::lround(y0 + sy * r0)),
                 static_cast<int>(std::lround(sx * (c1 - c0))),
                 static_cast<int>(std::lround(sy * (r1 - r0)))};
    // Position and size are rounded separately and can together pass the edge: on a target 100
    // wide, a start of 0.5 and a width of 99.5 become 1 and 100. The clamps bring that width back
    // to 99.
    dst.x = std::max(dst.x, 0);
    dst.y = std::max(dst.y, 0);
    dst.w = std::min(dst.w, targetW - dst.x);
    dst.h = std::min(dst.h, targetH - dst.y);
    // Sampled nearest: the software renderer blends a filtered stretch through a buffer of
    // the stretched size.
    setTextureState(texture, alpha, Color{}, false);
    SDL_RenderCopy(_renderer, texture, &src, &dst);
}

void RenderContext::fillRect(const Rect& local, const Affine& m, float alpha, Color color) {
    if (alpha <= 0.0f || _renderer == nullptr) {
        return;
    }
    ++_drawCalls;
    const auto a = static_cast<Uint8>(std::lround(std::fmin(1.0f, alpha) * 255.0f));
    // Set ahead of both branches, since SDL uses the draw blend mode for plain rectangles and for
    // geometry without a texture.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    if (m.axisAligned()) {
        const Rect r = m.applyBounds(local);
        const SDL_FRect dst{r.x * _ppp - _origin.x, r.y * _ppp - _origin.y, r.w * _ppp, r.h * _ppp};
        SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, a);
        SDL_RenderFillRectF(_renderer, &dst);
        return;
    }
    const Point corners[4] = {m.apply({local.x, local.y}), m.apply({local.right(), local.y}),
                              m.apply({local.right(), local.bottom()}),
                              m.apply({local.x, local.bottom()})};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position =
            SDL_FPoint{corners[i].x * _ppp - _origin.x, corners[i].y * _ppp - _origin.y};
        // Geometry ignores the renderer's draw colour, so colour and alpha travel with the
        // vertices.
        v[i].color = SDL_Color{color.r, color.g, color.b, a};
        v[i].tex_coord = SDL_FPoint{0.0f, 0.0f};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, indices, 6);
}

// The entry is stored already cut by the one below it, so the top alone describes the nested clip
// and popClip() restores the outer one by dropping it. It is converted with the scale and origin
// of this moment; changing them later does not move it.
void RenderContext::pushClip(const Rect& stageRect) {
    Rect px{stageRect.x * _ppp - _origin.x, stageRect.y * _ppp - _origin.y, stageRect.w * _ppp,
            stageRect.h * _ppp};
    if (!_clips.empty()) {
        px = px.intersected(_clips.back());
    }
    _clips.push_back(px);
    applyClip();
}

void RenderContext::popClip() {
    if (!_clips.empty()) {
        _clips.pop_back();
    }
    applyClip();
}

// The screen frame stays out of the stack and is added here, so popping clips cannot remove it and
// off-screen targets are not cut by it.
void RenderContext::applyClip() {
    if (_renderer == nullptr) {
        return;
    }
    std::optional<Rect> clip;
    if (!_clips.empty()) {
        clip = _clips.back();
    }
    if (_onScreen && _screenFrame) {
        clip = clip ? clip->intersected(*_screenFrame) : *_screenFrame;
    }
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Rect& c = *clip;
    // Rounded outward so that partly covered pixels stay visible: 10.2 to 20.6 becomes 10 to 21.
    const int x0 = static_cast<int>(std::floor(c.x));
    const int y0 = static_cast<int>(std::floor(c.y));
    const int x1 = static_cast<int>(std::ceil(c.right()));
    const int y1 = static_cast<int>(std::ceil(c.bottom()));
    // SDL treats an empty clip rectangle as "no clipping": keep one pixel off-screen instead.
    const SDL_Rect r =
        x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &r);
}

// Only one clip stack can be set aside, so calls go in pairs: a texture, then null before the next
// texture. A second texture in between would overwrite the saved screen clips. The clip is applied
// last because it must reach the new target.
void RenderContext::setTarget(SDL_Texture* target, SDL_FPoint originPx) {
    if (_renderer != nullptr) {
        SDL_SetRenderTarget(_renderer, target);
    }
    _onScreen = target == nullptr;
    // With the stage placed at 100 and originPx.x at 0, _origin.x becomes -100, the same value
    // placeOnScreen() gives.
    _origin = _onScreen ? SDL_FPoint{originPx.x - _screenOrigin.x, originPx.y - _screenOrigin.y}
                        : originPx;
    // Clip rectangles are in pixels of their target: a picture drawn off-screen starts
    // unclipped, and the screen gets its clipping back afterwards.
    if (target != nullptr) {
        _screenClips = std::move(_clips);
        _clips.clear();
    } else {
        _clips = std::move(_screenClips);
        _screenClips.clear();
    }
    applyClip();
}

}  // namespace pf
