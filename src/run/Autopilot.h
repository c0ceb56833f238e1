#pragma once

#include <cstdint>
#include <vector>

#include "engine/Point.h"
#include "engine/Signal.h"
#include "run/FlightPlanner.h"

namespace pf {

class Button;
class Container;
class DisplayObject;
class Engine;
class Quad;
class TextField;

/// Plays like a person: it looks only at what the screen shows (where the hero's picture
/// is inside the run's area, the cells, acid, rocket warnings and orbs around it, the
/// distance in the score bar) and acts only through touches. On the home screen it presses
/// play; in a run it taps the prompt to launch and then holds and lets go to steer the hero
/// past the hazards it sees, after orbs, and otherwise on a slow wave through the middle of
/// the band. After a hit it buys the second life every other time, taps the fight's cell,
/// and on the game-over panel replays (every fifth game it goes home and plays again).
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
    /// What one look at the screen found: the topmost shown object of each name.
    struct Seen {
        Button* play = nullptr;
        Button* replay = nullptr;
        Button* home = nullptr;
        DisplayObject* hitArea = nullptr;
        DisplayObject* heart = nullptr;
        Quad* area = nullptr;
        DisplayObject* prompt = nullptr;
        DisplayObject* hero = nullptr;
        TextField* distance = nullptr;
        DisplayObject* flash = nullptr;
        std::vector<DisplayObject*> hazards;
        std::vector<DisplayObject*> rockets;
        std::vector<DisplayObject*> warnings;
        std::vector<DisplayObject*> orbs;
    };
    void scan(Container& c);
    void fly(const Seen& s);
    void press(Point p);
    void release();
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
    Seen seen_;
    FlightPlanner planner_;
    float lastVy_ = 0.0f;
    float heroHalfHeight_ = 20.5f;
    bool stunned_ = false;         ///< from a hit until the heart has gone
    std::uint64_t waitUntil_ = 0;  ///< the hands stay off until this look
    bool heldLast_ = false;        ///< the finger during the frame just shown
    /// The finger a frame before that: a frame's lift acts on the frame after it, so the
    /// change seen now answers this one.
    bool heldBefore_ = false;
    bool haveDistance_ = false;
    double lastDistance_ = 0.0;
    std::uint64_t distanceLook_ = 0;           ///< the look that saw the distance last change
    float pass_ = 230.0f / 60.0f;              ///< the world passing the hero, units per frame
    float closing_ = 230.0f / 60.0f + 2.5f;    ///< rockets closing on the hero, units per frame
    std::vector<FlightPlanner::Box> rockets_;  ///< the rockets of the last look
    /// A height a rocket warning announced, until the look it is forgotten.
    struct Lane {
        float y0 = 0.0f;
        float y1 = 0.0f;
        std::uint64_t until = 0;
    };
    std::vector<Lane> lanes_;
};

}  // namespace pf
