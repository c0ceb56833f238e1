/*
 * Places an object's view for the camera, measuring its bounds anew unless the object holds them.
 */
#include "SceneObject.h"

namespace pf {

Rect SceneObject::viewBounds() {
    if (!_holdBounds) {
        return view->localBounds();
    }
    // A replaced view, or holdViewBounds() clearing _heldView, causes one new measurement.
    if (_heldView != view) {
        _heldBounds = view->localBounds();
        _heldView = view;
    }
    return _heldBounds;
}

void SceneObject::placeView(float cameraX) {
    if (!view) {
        return;
    }
    const Rect local = viewBounds();
    // Rotation turns the picture about the object's centre.
    view->pivotX = local.x + local.w / 2.0f + anchor.x / view->scaleX;
    // The pivot is in the view's unscaled units, so an anchor of 20 at scale 2 shifts it by 10.
    view->pivotY = local.y + local.h / 2.0f + anchor.y / view->scaleY;
    view->x = x - cameraX * parallax;
    view->y = y;
    view->rotation = rotation;
}

}  // namespace pf
