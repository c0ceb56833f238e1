#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "Affine.h"
#include "Color.h"
#include "Frame.h"
#include "Rect.h"

namespace pf {

class TurnedPictures;
class UniformRows;

/// Draws frames and rectangles on an SDL renderer. Callers give transforms in stage points;
/// the context turns them into pixels with its pixels-per-point factor. Axis-aligned
/// pictures go through SDL_RenderCopyF, rotated ones through SDL_RenderCopyExF (or, given
/// a TurnedPictures, small ones as kept turned copies through SDL_RenderCopyF), and only a
/// skewed transform needs triangles. Given a UniformRows, large stretched pictures of
/// one-colour rows are filled row by row instead.
///
/// The stage's pixel space is stage points × pixels per point. On the screen it starts at
/// the screen's top-left unless placeOnScreen() moves it (a letterboxed picture).
class RenderContext {
  public:
    /// `turned` and `rows`, when given, outlive the context.
    RenderContext(SDL_Renderer* renderer, float pixelsPerPoint, TurnedPictures* turned = nullptr,
                  UniformRows* rows = nullptr);

    /// Puts the stage's top-left at `originPx` of the screen and keeps everything drawn on
    /// the screen inside `framePx` (screen pixels), so nothing spills onto the bars. Call it
    /// before drawing.
    void placeOnScreen(SDL_FPoint originPx, const Rect& framePx);

    [[nodiscard]] SDL_Renderer* renderer() const { return _renderer; }
    [[nodiscard]] float pixelsPerPoint() const { return _ppp; }
    /// For drawing into a target of another density (a cached picture drawn at fewer pixels):
    /// the caller puts the old factor back.
    void setPixelsPerPoint(float ppp) { _ppp = ppp; }

    /// Draws `source` of `texture` over the local rectangle `local` under `m`.
    void drawTexture(SDL_Texture* texture, const SDL_Rect& source, const Rect& local,
                     const Affine& m, float alpha, Color tint, bool smooth);
    void drawFrame(const Frame& f, const Rect& local, const Affine& m, float alpha, Color tint,
                   bool smooth) {
        drawTexture(f.texture, f.source, local, m, alpha, tint, smooth);
    }
    /// As drawTexture() (smoothed, untinted), for a picture that stands in for others (a
    /// cached picture drawn at fewer pixels), except when it is stretched: then it is sampled
    /// nearest and, where it crosses the edge of what it is drawn on, only its whole pixels
    /// inside are drawn. The software renderer would otherwise stretch it into a buffer of
    /// its own first, at every frame.
    void drawStandIn(SDL_Texture* texture, const SDL_Rect& source, const Rect& local,
                     const Affine& m, float alpha);
    void fillRect(const Rect& local, const Affine& m, float alpha, Color color);

    /// Clipping in stage points, nested: the visible area is the intersection.
    void pushClip(const Rect& stageRect);
    void popClip();

    /// Where drawing goes: the screen (null; `originPx` then moves the stage further from
    /// where placeOnScreen() put it) or a target texture whose top-left sits at `originPx`
    /// of the stage's pixel space.
    void setTarget(SDL_Texture* target, SDL_FPoint originPx);

    [[nodiscard]] int drawCalls() const { return _drawCalls; }
    void resetStats() { _drawCalls = 0; }

  private:
    void applyClip();

    SDL_Renderer* _renderer;
    float _ppp;
    TurnedPictures* _turned;
    UniformRows* _rows;
    std::vector<Rect> _clips;  ///< in pixels of the current target
    std::vector<Rect> _screenClips;
    SDL_FPoint _origin{0.0f, 0.0f};  ///< the current target's top-left in the stage's pixels
    SDL_FPoint _screenOrigin{0.0f, 0.0f};
    std::optional<Rect> _screenFrame;
    bool _onScreen = true;
    int _drawCalls = 0;
};

}  // namespace pf
