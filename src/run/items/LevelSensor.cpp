/*
 * Makes the kinematic sensor box shared by the collectable and harmful objects, and swaps its
 * picture without disturbing the drawing order. A sensor reports touches but never pushes the
 * hero.
 */
#include "LevelSensor.h"

#include "engine/Container.h"

namespace pf {

namespace {
PhysicsBodyDef sensorBody(float width, float height) {
    PhysicsBodyDef def;
    def.type = BodyType::Kinematic;
    def.width = width;
    def.height = height;
    def.sensor = true;
    def.material.elasticity = 0.0f;
    def.material.friction = 0.0f;
    def.material.density = 1.0f;
    def.category = "Level";
    def.collidesWith = {"Character"};
    return def;
}
}  // namespace

LevelSensor::LevelSensor(std::string name, float width, float height, int drawGroup)
    : PhysicsObject(std::move(name), sensorBody(width, height)) {
    group = drawGroup;
}

// The picture must not be null, as it is written to at once.
void LevelSensor::setPicture(std::shared_ptr<DisplayObject> picture) {
    picture->touchable = false;
    picture->name = name;
    if (picture == view) {
        return;  // the same picture, shown again: it keeps its place
    }
    Container* parent = view ? view->parent() : nullptr;
    if (parent != nullptr) {
        // The index is read before the removal, while the old picture is still a child, so the new
        // one takes exactly its place. An object that is not shown skips this and only changes its
        // view.
        const int index = parent->childIndex(view.get());
        parent->removeChild(view.get());
        parent->addChildAt(picture, static_cast<std::size_t>(index));
    }
    view = std::move(picture);
}

}  // namespace pf
