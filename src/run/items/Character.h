#pragma once

#include <memory>

#include "engine/PhysicsMaterial.h"
#include "engine/PhysicsObject.h"
#include "engine/Signal.h"

namespace pf {

class Image;

/// The hero: a dynamic box that collides with the level only. The body never turns during
/// the flight; the picture tilts on its own (`pictureRotation`, radians, clockwise on
/// screen, negative = nose up).
class Character final : public PhysicsObject {
  public:
    /// `picture` is the skin's picture, shown centred on the body.
    Character(std::shared_ptr<Image> picture, float width, float height);
    ~Character() override;

    /// Elasticity 0, no friction, density 1.1.
    static PhysicsMaterial activeMaterial();

    bool isAlive = false;
    Signal<PhysicsObject&> boobCollected;
    Signal<PhysicsObject&> cancerHit;
    float pictureRotation = 0.0f;

    /// Marks the hero alive.
    void reset() { isAlive = true; }
    void setActiveState();
    [[nodiscard]] Image& picture() const { return *_picture; }

    /// Killed: friction 0.5 and density 1.1, so that the tumbling hero rolls to a stop on
    /// the floor.
    static PhysicsMaterial killedMaterial();
    void setKilledState();
    /// The spin of a hit: nose up (counter-clockwise on screen) or down.
    void startTumble(bool noseUp);
    /// The rolling resistance of the dead hero, every frame from the hit until a revive.
    void slowTheTumble();

    /// While alive: an orb other than the warm-up orb notifies boobCollected; a cell, acid
    /// or rocket marks the hero dead and then notifies cancerHit. A dead hero reports
    /// nothing, so one life ends with exactly one hazard.
    void beginContact(PhysicsObject& other) override;
    /// The picture turns with the body (the tumble) plus its own tilt (the flight).
    void placeView(float cameraX) override;

  private:
    std::shared_ptr<Image> _picture;
};

}  // namespace pf
