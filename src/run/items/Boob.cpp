#include "Boob.h"

#include "engine/Image.h"

namespace pf {

namespace {
PhysicsBodyDef orbBody(float size) {
    PhysicsBodyDef def;
    def.type = BodyType::Kinematic;
    def.width = size;
    def.height = size;
    def.sensor = true;
    def.category = "Level";
    return def;
}
}  // namespace

Boob::Boob(std::string name, float size, std::shared_ptr<Image> picture)
    : PhysicsObject(std::move(name), orbBody(size)) {
    if (picture) {
        picture->touchable = false;
        picture->name = this->name;
    }
    view = std::move(picture);
}

}  // namespace pf
