#include "Container.h"

#include <algorithm>
#include <cmath>

#include "RenderContext.h"

namespace pf {

Container::~Container() {
    for (auto& c : children_) {
        c->parent_ = nullptr;
    }
    dropCache();
}

void Container::adopt(const std::shared_ptr<DisplayObject>& child) {
    if (child->parent_ != nullptr) {
        child->parent_->removeChild(child.get());
    }
    child->parent_ = this;
    addTimed(child->timed_);
}

void Container::addChild(std::shared_ptr<DisplayObject> child) {
    if (!child || child.get() == this) {
        return;
    }
    auto keep = child;  // the old parent may hold the last reference
    adopt(keep);
    children_.push_back(std::move(keep));
    cacheDirty_ = true;
}

void Container::addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index) {
    if (!child || child.get() == this) {
        return;
    }
    auto keep = child;
    adopt(keep);
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(keep));
    cacheDirty_ = true;
}

bool Container::removeChild(DisplayObject* child) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) {
        return false;
    }
    auto keep = *it;  // destroyed only after the list is consistent again
    keep->parent_ = nullptr;
    children_.erase(it);
    addTimed(-static_cast<std::int64_t>(keep->timed_));
    cacheDirty_ = true;
    return true;
}

void Container::removeChildren() {
    auto old = std::move(children_);
    children_.clear();
    std::int64_t timed = 0;
    for (auto& c : old) {
        c->parent_ = nullptr;
        timed += c->timed_;
    }
    addTimed(-timed);
    cacheDirty_ = true;
}

int Container::childIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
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
    auto keep = children_[static_cast<std::size_t>(from)];
    children_.erase(children_.begin() + from);
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(keep));
    cacheDirty_ = true;
    ++listChanges_;
}

std::shared_ptr<DisplayObject> Container::childByName(const std::string& n) const {
    for (const auto& c : children_) {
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
    for (const auto& c : children_) {
        r = r.united(c->bounds());
    }
    if (clipRect) {
        r = r.intersected(*clipRect);
    }
    return r;
}

void Container::setCached(bool cached) {
    cached_ = cached;
    cacheDirty_ = true;
    if (!cached) {
        dropCache();
    }
}

void Container::dropCache() {
    if (cache_ != nullptr) {
        SDL_DestroyTexture(cache_);
        cache_ = nullptr;
    }
}

void Container::renderChildren(RenderContext& ctx, const Affine& m, float alpha) {
    if (clipRect) {
        ctx.pushClip(m.applyBounds(*clipRect));
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Hold the child: drawing must not end its life half-way.
        const auto child = children_[i];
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
    if (cacheRenderer_ != r || cachePpp_ != ppp) {
        dropCache();
        cacheRenderer_ = r;
        cachePpp_ = ppp;
        cacheDirty_ = true;
    }
    if (cacheDirty_ || cache_ == nullptr) {
        dropCache();
        cacheBounds_ = localBounds();
        const int w = static_cast<int>(std::ceil(cacheBounds_.w * ppp));
        const int h = static_cast<int>(std::ceil(cacheBounds_.h * ppp));
        if (w <= 0 || h <= 0) {
            return;
        }
        cache_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (cache_ == nullptr) {
            renderChildren(ctx, m, alpha);  // no target textures here: draw as usual
            return;
        }
        SDL_SetTextureBlendMode(cache_, SDL_BLENDMODE_BLEND);
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        ctx.setTarget(cache_, SDL_FPoint{cacheBounds_.x * ppp, cacheBounds_.y * ppp});
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        renderChildren(ctx, Affine{}, 1.0f);
        ctx.setTarget(previous, SDL_FPoint{0.0f, 0.0f});
        cacheDirty_ = false;
    }
    int w = 0;
    int h = 0;
    SDL_QueryTexture(cache_, nullptr, nullptr, &w, &h);
    ctx.drawTexture(cache_, SDL_Rect{0, 0, w, h},
                    Rect{cacheBounds_.x, cacheBounds_.y, static_cast<float>(w) / ppp,
                         static_cast<float>(h) / ppp},
                    m, alpha, Color{}, true);
}

void Container::render(RenderContext& ctx, const Affine& parent, float parentAlpha) {
    const Affine m = parent * localTransform();
    const float a = parentAlpha * alpha;
    if (cached_ && ctx.renderer() != nullptr) {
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
    for (std::size_t i = children_.size(); i-- > 0;) {
        DisplayObject* c = children_[i].get();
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
    std::uint32_t left = timed_ - (advancesTime_ ? 1u : 0u);
    const std::uint64_t changes = listChanges_;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (left == 0 && changes == listChanges_) {
            break;
        }
        DisplayObject* child = children_[i].get();
        const std::uint32_t n = child->timed_;
        if (n != 0) {
            child->advanceTime(seconds);
            left -= std::min(left, n);
        }
    }
}

}  // namespace pf
