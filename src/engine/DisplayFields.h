#pragma once

#include <cstdint>

namespace pf {

class Container;
class DisplayObject;
class Image;
struct Frame;

/// The fields of a display object that every frame reads or writes. DisplayObject takes them
/// as its first base, so that they follow its table of virtual functions directly and, the
/// object being aligned to a cache line, share its first line with it: placing a view, the
/// walk that advances animations and the drawing read that line only (an Image's frame
/// included). The rest of the object, its owner's weak reference first, comes after.
class DisplayFields {
  public:
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;  ///< radians
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    float alpha = 1.0f;
    bool visible = true;
    bool touchable = true;
    /// Linear filtering when scaled; off for pixel art.
    bool smoothing = true;

  private:
    friend class Container;
    friend class DisplayObject;
    friend class Image;

    bool _advancesTime = false;
    /// Objects in this one's part of the list (itself included) that advance time.
    std::uint32_t _timed = 0;
    /// The frame an Image shows (null for every other kind of object, and for an Image
    /// without one).
    const Frame* _frame = nullptr;
};

}  // namespace pf
