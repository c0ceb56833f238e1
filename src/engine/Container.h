#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "DisplayObject.h"

namespace pf {

/// A display object holding others, drawn in order (the last on top). It may clip its
/// children to a rectangle of its own space, and may be cached as one picture: drawn once
/// into a texture and then moved as a whole, for panels that slide.
class Container : public DisplayObject {
  public:
    Container() = default;
    ~Container() override;

    void addChild(std::shared_ptr<DisplayObject> child);
    void addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index);
    /// False when `child` is not a child of this container.
    bool removeChild(DisplayObject* child);
    void removeChildren();
    /// Room for `n` children: adding up to that many takes no memory.
    void reserveChildren(std::size_t n) { _children.reserve(n); }
    [[nodiscard]] std::size_t numChildren() const { return _children.size(); }
    [[nodiscard]] const std::shared_ptr<DisplayObject>& childAt(std::size_t i) const {
        return _children[i];
    }
    /// -1 when not a child.
    [[nodiscard]] int childIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, std::size_t index);
    [[nodiscard]] std::shared_ptr<DisplayObject> childByName(const std::string& name) const;
    [[nodiscard]] bool contains(const DisplayObject* object) const;

    /// Clip rectangle in this container's space; nullopt for none.
    std::optional<Rect> clipRect;

    /// Draw the children once into a texture and reuse it until invalidated or turned off.
    void setCached(bool cached);
    [[nodiscard]] bool cached() const { return _cached; }
    /// Redraws the cached picture at the next frame.
    void invalidateCache() { _cacheDirty = true; }
    /// Bytes the cached picture may take; one that would take more at the screen's density is
    /// drawn at half the pixels each way (down to a quarter) and stretched when shown. 0: no
    /// limit. For pictures that only stand in while something moves.
    void setCacheLimit(std::size_t bytes) { _cacheLimit = bytes; }
    /// The cached picture's size in pixels; zero while there is none.
    [[nodiscard]] SDL_Point cachedPictureSize() const;

    [[nodiscard]] Rect localBounds() const override;
    void render(RenderContext& ctx, const Affine& parent, float parentAlpha) override;
    DisplayObject* hitTest(Point local) override;
    void advanceTime(double seconds) override;

  protected:
    void renderChildren(RenderContext& ctx, const Affine& m, float alpha);

  private:
    void adopt(const std::shared_ptr<DisplayObject>& child);
    void dropCache();
    void renderCached(RenderContext& ctx, const Affine& m, float alpha);

    std::vector<std::shared_ptr<DisplayObject>> _children;
    bool _cached = false;
    bool _cacheDirty = true;
    SDL_Texture* _cache = nullptr;
    SDL_Renderer* _cacheRenderer = nullptr;
    Rect _cacheBounds;              ///< local bounds the cache covers
    float _cachePpp = 0.0f;         ///< the context's pixels per point the cache was drawn for
    float _cachePicturePpp = 0.0f;  ///< the cached picture's own, at most _cachePpp
    std::size_t _cacheLimit = 0;
};

}  // namespace pf
