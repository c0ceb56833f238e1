/*
 * Keeps an ordered child list and passes drawing, hit tests and time down through it. Edits to the
 * list keep the children's raw _parent pointers and the timed counts of all ancestors in step, and
 * mark the cached picture as stale. render() combines transform and alpha, then draws the children
 * directly or goes through renderCached(), which refills its texture only when needed. Moving or
 * restyling a child does not mark the picture, so invalidateCache() has to be called for such a
 * change to show.
 */
#include "Container.h"

#include <algorithm>
#include <cmath>

#include "RenderContext.h"

namespace pf {

Container::~Container() {
    // Children may be held elsewhere and outlive this container, so their raw parent pointers must
    // not be left dangling.
    for (auto& c : _children) {
        c->_parent = nullptr;
    }
    dropCache();
}

void Container::adopt(const std::shared_ptr<DisplayObject>& child) {
    // Leaving the old parent comes first, because removeChild() sets _parent to null and takes the
    // child's count off the old ancestors; the new ones gain it below.
    if (child->_parent != nullptr) {
        child->_parent->removeChild(child.get());
    }
    child->_parent = this;
    addTimed(child->_timed);
}

void Container::addChild(std::shared_ptr<DisplayObject> child) {
    if (!child || child.get() == this) {
        return;
    }
    auto keep = child;  // the old parent may hold the last reference
    adopt(keep);
    _children.push_back(std::move(keep));
    _cacheDirty = true;
}

void Container::addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index) {
    if (!child || child.get() == this) {
        return;
    }
    auto keep = child;
    adopt(keep);
    // Limited only after adopt(), which may have shortened this very list. Moving A to index 3 in
    // [A, B, C] leaves two children, so the index becomes 2 and A goes last.
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(keep));
    _cacheDirty = true;
}

bool Container::removeChild(DisplayObject* child) {
    const auto it = std::find_if(_children.begin(), _children.end(),
                                 [child](const auto& c) { return c.get() == child; });
    if (it == _children.end()) {
        return false;
    }
    auto keep = *it;  // destroyed only after the list is consistent again
    keep->_parent = nullptr;
    _children.erase(it);
    addTimed(-static_cast<std::int64_t>(keep->_timed));
    _cacheDirty = true;
    return true;
}

void Container::removeChildren() {
    // The children move to a local list, so those held by nothing else are destroyed only at
    // return, when the counts and the list agree again.
    auto old = std::move(_children);
    _children.clear();
    std::int64_t timed = 0;
    for (auto& c : old) {
        c->_parent = nullptr;
        timed += c->_timed;
    }
    addTimed(-timed);
    _cacheDirty = true;
}

int Container::childIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Container::setChildIndex(DisplayObject* child, std::size_t index) {
    const int from = childIndex(child);
    if (from < 0) {
        return;
    }
    auto keep = _children[static_cast<std::size_t>(from)];
    _children.erase(_children.begin() + from);
    // The index counts positions after the removal: moving A to 1 in [A, B, C] gives [B, A, C].
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(keep));
    _cacheDirty = true;
    // Reordering leaves the timed counts as they were, so addTimed() is not called and the change
    // is recorded here for a running advanceTime().
    ++_listChanges;
}

std::shared_ptr<DisplayObject> Container::childByName(const std::string& n) const {
    for (const auto& c : _children) {
        if (c->name == n) {
            return c;
        }
    }
    return nullptr;
}

bool Container::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o != nullptr; o = o->parent()) {
        if (o == this) {
            return true;
        }
    }
    return false;
}

Rect Container::localBounds() const {
    Rect r;
    for (const auto& c : _children) {
        r = r.united(c->bounds());
    }
    if (clipRect) {
        r = r.intersected(*clipRect);
    }
    return r;
}

void Container::setCached(bool cached) {
    _cached = cached;
    _cacheDirty = true;
    if (!cached) {
        dropCache();
    }
}

SDL_Point Container::cachedPictureSize() const {
    SDL_Point size{0, 0};
    if (_cache != nullptr) {
        SDL_QueryTexture(_cache, nullptr, nullptr, &size.x, &size.y);
    }
    return size;
}

void Container::dropCache() {
    if (_cache != nullptr) {
        SDL_DestroyTexture(_cache);
        _cache = nullptr;
    }
}

void Container::renderChildren(RenderContext& ctx, const Affine& m, float alpha) {
    if (clipRect) {
        ctx.pushClip(m.applyBounds(*clipRect));
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        // Hold the child: drawing must not end its life half-way.
        const auto child = _children[i];
        if (child->visible && child->alpha > 0.0f) {
            child->render(ctx, m, alpha);
        }
    }
    if (clipRect) {
        ctx.popClip();
    }
}

void Container::renderCached(RenderContext& ctx, const Affine& m, float alpha) {
    SDL_Renderer* r = ctx.renderer();
    const float ppp = ctx.pixelsPerPoint();
    // A texture belongs to the renderer that made it, and its pixels suit one density, so a change
    // of either forces a new picture.
    if (_cacheRenderer != r || _cachePpp != ppp) {
        dropCache();
        _cacheRenderer = r;
        _cachePpp = ppp;
        _cacheDirty = true;
    }
    if (_cacheDirty || _cache == nullptr) {
        dropCache();
        _cacheBounds = localBounds();
        const auto pixels = [this](float density) {
            return SDL_Point{static_cast<int>(std::ceil(_cacheBounds.w * density)),
                             static_cast<int>(std::ceil(_cacheBounds.h * density))};
        };
        float picturePpp = ppp;
        SDL_Point size = pixels(picturePpp);
        // Four bytes per pixel are counted. For 480x320 points at density 4 and a limit of
        // 1000000, the sizes are 9830400, then 2457600 at density 2, then 614400 at density 1,
        // which fits. Density 1 is a quarter of the start, so halving would end there even if the
        // picture were still too big.
        while (_cacheLimit != 0 && picturePpp > ppp / 4.0f &&
               static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4 >
                   _cacheLimit) {
            picturePpp /= 2.0f;
            size = pixels(picturePpp);
        }
        // Nothing to draw; _cacheDirty stays set, so the bounds are measured again at the next
        // draw.
        if (size.x <= 0 || size.y <= 0) {
            return;
        }
        _cache = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x,
                                   size.y);
        if (_cache == nullptr) {
            renderChildren(ctx, m, alpha);  // no target textures here: draw as usual
            return;
        }
        _cachePicturePpp = picturePpp;
        SDL_SetTextureBlendMode(_cache, SDL_BLENDMODE_BLEND);
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        ctx.setPixelsPerPoint(picturePpp);
        ctx.setTarget(_cache, SDL_FPoint{_cacheBounds.x * picturePpp, _cacheBounds.y * picturePpp});
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        // Drawn with the identity transform and full alpha, so the container's own position and
        // opacity stay out of the picture and can change without a redraw.
        renderChildren(ctx, Affine{}, 1.0f);
        // The earlier target and density must return before anything else is drawn, or later
        // objects would land in the texture.
        ctx.setTarget(previous, SDL_FPoint{0.0f, 0.0f});
        ctx.setPixelsPerPoint(ppp);
        _cacheDirty = false;
    }
    const SDL_Point size = cachedPictureSize();
    // The shown size comes from the whole pixels, not the bounds: 10.3 points at density 2 round
    // up to 21 pixels, shown as 10.5 points, so the picture is not squeezed.
    ctx.drawStandIn(
        _cache, SDL_Rect{0, 0, size.x, size.y},
        Rect{_cacheBounds.x, _cacheBounds.y, static_cast<float>(size.x) / _cachePicturePpp,
             static_cast<float>(size.y) / _cachePicturePpp},
        m, alpha);
}

void Container::render(RenderContext& ctx, const Affine& parent, float parentAlpha) {
    const Affine m = parent * localTransform();
    const float a = parentAlpha * alpha;
    if (_cached && ctx.renderer() != nullptr) {
        renderCached(ctx, m, a);
        return;
    }
    renderChildren(ctx, m, a);
}

DisplayObject* Container::hitTest(Point local) {
    if (!visible || !touchable) {
        return nullptr;
    }
    if (clipRect && !clipRect->contains(local)) {
        return nullptr;
    }
    // Goes from last to first because later children are drawn on top. The container never returns
    // itself, so a point between its children misses it.
    for (std::size_t i = _children.size(); i-- > 0;) {
        DisplayObject* c = _children[i].get();
        if (!c->visible || !c->touchable) {
            continue;
        }
        if (DisplayObject* hit = c->hitTest(c->localTransform().inverted().apply(local))) {
            return hit;
        }
    }
    return nullptr;
}

void Container::advanceTime(double seconds) {
    // Runs every frame: no reference counting here. Only the parts of the tree that hold
    // objects advancing time are walked, in list order, and the walk stops once every one
    // below has had its time, unless a callback changed a list on the way (then it goes on
    // to the end, as a plain walk would). A child removed by a completion callback is still
    // alive until its removal finishes, and the index check keeps the walk inside the list
    // when it shrinks.
    std::uint32_t left = _timed - (_advancesTime ? 1u : 0u);
    const std::uint64_t changes = _listChanges;
    for (std::size_t i = 0; i < _children.size(); ++i) {
        // The counter is shared by all display objects, so a list change anywhere keeps the walk
        // going to the end.
        if (left == 0 && changes == _listChanges) {
            break;
        }
        DisplayObject* child = _children[i].get();
        // Read before the call, since a callback may change the child's count or remove it. With
        // child counts 0, 2, 1, 0 and left at 3, left falls to 1, then 0, and the fourth child is
        // not visited.
        const std::uint32_t n = child->_timed;
        if (n != 0) {
            child->advanceTime(seconds);
            // The minimum keeps the unsigned value from wrapping below zero.
            left -= std::min(left, n);
        }
    }
}

}  // namespace pf
