#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Tweens.h"
#include "run/items/LevelSensor.h"

namespace pf {

class DisplayObject;
struct Frame;
class Image;
class MovieClip;
class State;

/// An orb: a square sensor of the level that the hero collects on touch. It may bob (an
/// endless tween of its position) and, once collected, plays its disappear animation and
/// then tells its owner through `onDisposed`.
class Boob final : public LevelSensor {
  public:
    Boob(std::string name, float size, std::shared_ptr<Image> picture);
    ~Boob() override;

    /// Bobs from where it is to (targetX, targetY) and back, 1 s each way, sine in-out, for
    /// ever, starting after `delaySeconds`. A negative targetX means the orb's own x.
    void move(double delaySeconds, float targetY, float targetX = -1.0f);
    void stopTween();
    [[nodiscard]] bool bobbing() const;
    static constexpr const char* DISPOSE_ANIMATION = "boob disappear";
    /// Builds the disappear animation ahead, from DISPOSE_ANIMATION's frames, so that the
    /// orb's first collection makes nothing.
    void prepareDisposeAnim(const std::vector<const Frame*>& frames);
    /// Stops the bobbing and shows DISPOSE_ANIMATION once at 20 frames per second.
    void showDisposeAnim();
    /// Shows the orb's own picture again with `frame`, looking as a new picture would: for
    /// an orb out of the pool, whatever its last flight did to it (collected, faded).
    void showPicture(const Frame* frame);

    /// Set once the hero has touched it: it counts once, even if touched again.
    bool collected = false;
    /// Runs when the disappear animation has ended: the owner drops the orb then. The owner
    /// clears it before it goes.
    std::function<void(Boob&)> onDisposed;

    void addedTo(State& state) override;
    void removedFrom(State& state) override;

  private:
    /// The picture it was made with, and its disappear animation once it has played one:
    /// both are used again each time the orb comes out of the pool.
    std::shared_ptr<Image> _picture;
    std::shared_ptr<MovieClip> _disposeClip;
    State* _state = nullptr;
    Tweens* _tweens = nullptr;
    Tweens::Id _tween = 0;
    /// Where the bobbing started (read when its delay ended) and where it turns back.
    double _bobFromX = 0.0;
    double _bobFromY = 0.0;
    double _bobToX = 0.0;
    double _bobToY = 0.0;
};

}  // namespace pf
