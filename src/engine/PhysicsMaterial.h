#pragma once

namespace pf {

/// Surface of a physics shape.
struct PhysicsMaterial {
    float density = 1.0f;  ///< kg per square metre
    float friction = 0.6f;
    float elasticity = 0.0f;  ///< restitution, 0 (no bounce) to 1
};

}  // namespace pf
