/*
 * Builds the kinematic "Level" box of a floor segment and switches its friction with the hero's
 * state. The constructor hands a body definition to PhysicsObject, and the two state methods later
 * replace the material of the live body, doing nothing while there is none.
 */
#include "Floor.h"

#include "engine/DisplayObject.h"

namespace pf {

namespace {
PhysicsBodyDef floorBody(float x, float y, float width, float height) {
    PhysicsBodyDef def;
    def.type = BodyType::Kinematic;
    def.x = x;
    def.y = y;
    def.width = width;
    def.height = height;
    def.material.elasticity = 0.0f;
    def.material.friction = 0.0f;
    def.material.density = 1.0f;
    def.category = "Level";
    return def;
}
}  // namespace

Floor::Floor(std::string name, float x, float y, float width, float height,
             std::shared_ptr<DisplayObject> picture)
    : PhysicsObject(std::move(name), floorBody(x, y, width, height)) {
    skipUpdates(this);
    // The picture may be null. The name is read from the member because the parameter was already
    // moved into the base.
    if (picture) {
        picture->touchable = false;
        picture->name = this->name;
    }
    view = std::move(picture);
}

void Floor::setActiveState() {
    if (body() != nullptr) {
        PhysicsMaterial m;
        m.elasticity = 0.0f;
        m.friction = 0.0f;
        m.density = 1.0f;
        Physics::setMaterial(body(), m);
    }
}

void Floor::setKilledState() {
    if (body() != nullptr) {
        PhysicsMaterial m;
        m.elasticity = 0.0f;
        // Box2D by default mixes frictions as the square root of their product: 0.5 here with the
        // killed hero's 0.5 gives 0.5, while 0 on either side would give 0.
        m.friction = 0.5f;
        m.density = 1.0f;
        Physics::setMaterial(body(), m);
    }
}

}  // namespace pf
