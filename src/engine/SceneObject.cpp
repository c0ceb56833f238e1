#include "SceneObject.h"

namespace pf {

Rect SceneObject::viewBounds() {
    if (!holdBounds_) {
        return view->localBounds();
    }
    if (heldView_ != view) {
        heldBounds_ = view->localBounds();
        heldView_ = view;
    }
    return heldBounds_;
}

void SceneObject::placeView(float cameraX) {
    if (!view) {
        return;
    }
    const Rect local = viewBounds();
    // Rotation turns the picture about the object's centre.
    view->pivotX = local.x + local.w / 2.0f + anchor.x / view->scaleX;
    view->pivotY = local.y + local.h / 2.0f + anchor.y / view->scaleY;
    view->x = x - cameraX * parallax;
    view->y = y;
    view->rotation = rotation;
}

}  // namespace pf
