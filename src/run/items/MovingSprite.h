#pragma once

#include <string>

#include "engine/SceneObject.h"

namespace pf {

/// A plain sprite object that moves by its own velocity (points per second) every playing
/// frame, like a rocket's warning line.
class MovingSprite : public SceneObject {
  public:
    explicit MovingSprite(std::string name) : SceneObject(std::move(name)) {}

    float vx = 0.0f;
    float vy = 0.0f;

    void update(double seconds) override {
        x += static_cast<float>(vx * seconds);
        y += static_cast<float>(vy * seconds);
    }
};

}  // namespace pf
