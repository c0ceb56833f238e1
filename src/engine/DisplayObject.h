#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Affine.h"
#include "DisplayFields.h"
#include "Rect.h"
#include "Signal.h"
#include "Touch.h"

namespace pf {

class Container;
class RenderContext;

/// Base of everything on the display list. Position, scale, rotation (radians), pivot and
/// alpha make its transform; invisible objects neither draw nor take touches, untouchable
/// ones draw but let touches through to what lies beneath. Display objects are shared:
/// a parent holds its children, the game may hold them too. The fields of every frame
/// (position, scale and the rest) are DisplayFields'.
class alignas(64) DisplayObject : public DisplayFields,
                                  public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject() = default;
    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

  private:
    Container* _parent = nullptr;

  public:
    std::string name;

    /// Touches that hit this object or one of its children (they bubble up to parents).
    Signal<const Touch&> touched;

    [[nodiscard]] Container* parent() const { return _parent; }
    void removeFromParent();

    [[nodiscard]] Affine localTransform() const {
        return Affine::of(x, y, scaleX, scaleY, rotation, pivotX, pivotY);
    }
    /// From this object's space to the stage's.
    [[nodiscard]] Affine globalTransform() const;
    [[nodiscard]] Point localToGlobal(Point p) const { return globalTransform().apply(p); }
    [[nodiscard]] Point globalToLocal(Point p) const {
        return globalTransform().inverted().apply(p);
    }

    /// Own content bounds in local space (children included for containers).
    [[nodiscard]] virtual Rect localBounds() const { return {}; }
    /// Bounds in the parent's space.
    [[nodiscard]] Rect bounds() const { return localTransform().applyBounds(localBounds()); }
    [[nodiscard]] float width() const { return bounds().w; }
    [[nodiscard]] float height() const { return bounds().h; }
    /// Sets scaleX so that the width in the parent's space becomes `w`.
    void setWidth(float w);
    void setHeight(float h);

    /// Draws with `parent` the transform of the parent's space and `parentAlpha` its alpha.
    virtual void render(RenderContext& ctx, const Affine& parent, float parentAlpha) = 0;
    /// The object under `local` (a point in this object's space), or null.
    virtual DisplayObject* hitTest(Point local);
    /// Advances animations by `seconds`. A class with a time of its own (a clip) calls
    /// setAdvancesTime(true) when it is made: the stage skips every part of the display
    /// list without such an object. Containers pass the time on to their children.
    virtual void advanceTime(double seconds) { (void)seconds; }
    /// Objects in this one's part of the list (itself included) that advance time.
    [[nodiscard]] std::uint32_t timedObjects() const { return _timed; }

  protected:
    void setAdvancesTime(bool on);

  private:
    friend class Container;
    /// Adds `delta` to the timed count of this object and of every parent above it.
    void addTimed(std::int64_t delta);

    /// Bumped by every change to any child list or timed count, so that a walk can tell
    /// whether the lists it counted on stayed as they were.
    inline static std::uint64_t _listChanges = 0;
};

// The table of virtual functions and the fields of every frame share the first line.
static_assert(sizeof(void*) + sizeof(DisplayFields) <= alignof(DisplayObject));

}  // namespace pf
