#pragma once

#include <string>
#include <vector>

#include "PhysicsMaterial.h"

namespace pf {

enum class BodyType { Static, Kinematic, Dynamic };

/// A body made of one box, in points, centred on the body's position unless offset.
struct PhysicsBodyDef {
    BodyType type = BodyType::Dynamic;
    float x = 0.0f;  ///< centre, points
    float y = 0.0f;
    float width = 10.0f;
    float height = 10.0f;
    float offsetX = 0.0f;  ///< box centre relative to the body, points
    float offsetY = 0.0f;
    bool sensor = false;  ///< reports contacts, never collides
    bool fixedRotation = false;
    bool bullet = false;  ///< continuous collision for fast bodies
    float gravityScale = 1.0f;
    PhysicsMaterial material;
    std::string category;                   ///< empty: the default category
    std::vector<std::string> collidesWith;  ///< empty: everything
};

}  // namespace pf
