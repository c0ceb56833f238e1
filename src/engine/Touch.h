#pragma once

#include "Point.h"

namespace pf {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended };

/// One finger's event. Positions are in stage points. The target is the object the finger
/// came down on; moves and the end go to it even when the finger has left it.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Point position;
    DisplayObject* target = nullptr;
    /// Whether the finger is over the target now (for buttons released elsewhere).
    bool overTarget = true;
};

}  // namespace pf
