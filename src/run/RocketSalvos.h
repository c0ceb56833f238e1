#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ObjectPool.h"
#include "run/RocketRecord.h"

namespace pf {

class DisplayObject;
class MovingSprite;
class RocketCancer;
class RunTimers;
class SceneObject;
class State;

/// The rocket salvos of a run: placing one beyond the view, warning with a line two seconds
/// of flight ahead, launching from just past the right edge, the explosion of a rocket that
/// hits, and the clean-up once a rocket has passed the view or the run clears its hazards.
/// Positions are in run units; R and L are the view's right and left edges.
class RocketSalvos {
  public:
    static constexpr int ROCKET_LINE_VELOCITYX = 200;
    static constexpr int ROCKET_SPEED = 150;

    /// `run` holds the rockets and their lines; `sequence` their timers and tweens. Both
    /// outlive the salvos.
    RocketSalvos(State& run, RunTimers& sequence) : _run(run), _sequence(sequence) {}

    /// A fresh pool of three rockets, for a new run that starts at `heroSpeed`.
    void makePool(std::int32_t heroSpeed);

    struct Placed {
        std::int32_t nextFormationX;
        int count;
    };
    /// Puts a salvo of one to three rockets on free lanes beyond `R`, no nearer than 200
    /// past `nextFormationX`, warned `heroSpeed` × 2 ahead.
    Placed add(double R, std::int32_t heroSpeed, std::int32_t nextFormationX);
    /// Every frame of the flight: warnings and launches of the rockets that have come near.
    /// `visibleWidth` is the view's width in run units.
    void launchNearby(double R, std::int32_t heroSpeed, float visibleWidth);
    /// The rockets more than their width and 50 left of `L` go, with their lines.
    void removePassed(float L);
    /// A rocket that hit the hero stops, explodes, and goes half a second later.
    void explode(RocketCancer& rocket);
    /// Everything at once, without fading: for a new run.
    void releaseAll();
    /// Fades every rocket and line away through `fadeAway(object, release)`, which runs
    /// `release` and removes the object once faded; the rockets' sound fades stay pending no
    /// more.
    using FadeAway =
        std::function<void(const std::shared_ptr<SceneObject>&, std::function<void()>)>;
    void clear(const FadeAway& fadeAway);

    [[nodiscard]] const std::vector<RocketRecord>& records() const { return _rockets; }
    [[nodiscard]] std::size_t poolSize() const { return _pool ? _pool->size() : 0; }

  private:
    void release(const RocketRecord& record);
    /// How a warning line is built: `copies` pictures of "rocketLine", `pictureW` apart.
    struct LineShape {
        std::size_t copies = 0;
        float pictureW = 0.0f;
        float pictureH = 0.0f;
    };
    /// The line that covers the view and the warning distance of `heroSpeed`.
    [[nodiscard]] LineShape lineShape(std::int32_t heroSpeed) const;
    std::shared_ptr<DisplayObject> linePicture();
    /// A new line of `shape`, with room for `room` pictures.
    std::shared_ptr<MovingSprite> buildLine(const LineShape& shape, std::size_t room);
    /// Gives `line` the pictures of `shape` (from the spare ones, or new), transparent and
    /// still.
    void fitLine(MovingSprite& line, const LineShape& shape);
    /// A warning line of `shape`: one gone before that has left the run and has no tween on
    /// it (of the same length when there is one), a new one otherwise.
    std::shared_ptr<MovingSprite> warningLine(const LineShape& shape);

    State& _run;
    RunTimers& _sequence;
    std::unique_ptr<ObjectPool<RocketCancer>> _pool;
    std::vector<RocketRecord> _rockets;
    /// Lines of rockets gone, for the next salvos, and pictures to lengthen them with.
    std::vector<std::shared_ptr<MovingSprite>> _spareLines;
    std::vector<std::shared_ptr<DisplayObject>> _sparePictures;
};

}  // namespace pf
