#pragma once

#include <cstdint>

#include "engine/Point.h"
#include "engine/Signal.h"

namespace pf {

class Container;
class DisplayObject;
class Engine;

/// Plays like a person: it looks only at what the screen shows (where the hero's picture
/// is inside the run's area) and acts only through touches. On the home screen it presses
/// play; in a run it taps the prompt to launch and then holds and lets go to keep the hero
/// on a slow wave through the middle of the band. After a hit it buys the second life every
/// other time, taps the fight's cell, and on the game-over panel replays (every fifth game
/// it goes home and plays again).
class Autopilot {
  public:
    /// With `everyFrame` it looks after each frame the engine shows; otherwise the owner
    /// calls look() itself (a benchmark that drives the frame by hand).
    explicit Autopilot(Engine& engine, bool everyFrame = true);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    /// Looks at the screen once and touches as needed.
    void look();

    [[nodiscard]] bool holding() const { return down_; }
    [[nodiscard]] std::uint64_t presses() const { return presses_; }
    /// Game-over panels answered so far.
    [[nodiscard]] std::uint64_t games() const { return games_; }
    /// Hearts offered so far, one per hit.
    [[nodiscard]] std::uint64_t hits() const { return hearts_; }

  private:
    void press(Point p);
    void release();
    static DisplayObject* findShown(Container& c, const char* name);
    static Point centre(const DisplayObject& o);

    Engine& engine_;
    Signal<>::Id listener_ = 0;
    bool listening_ = false;
    bool down_ = false;
    bool tapping_ = false;  ///< a tap is down and lifts at the next look
    bool haveLast_ = false;
    float lastY_ = 0.0f;
    std::uint64_t looks_ = 0;
    std::uint64_t presses_ = 0;
    std::uint64_t games_ = 0;
    std::uint64_t hearts_ = 0;
    int heartSeen_ = 0;  ///< looks since the heart appeared
};

}  // namespace pf
