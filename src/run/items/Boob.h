#pragma once

#include <memory>

#include "engine/PhysicsObject.h"

namespace pf {

class Image;

/// An orb: a square sensor of the level that the hero collects on touch.
class Boob : public PhysicsObject {
  public:
    Boob(std::string name, float size, std::shared_ptr<Image> picture);
};

}  // namespace pf
