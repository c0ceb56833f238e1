#pragma once

#include <cstdint>
#include <vector>

#include "engine/Point.h"
#include "engine/Signal.h"
#include "run/FlightPlanner.h"
#include "run/StoreShopper.h"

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
/// and on the game-over panel replays; every fifth game it goes home instead, visits the
/// store there (see StoreShopper) and plays again.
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

    [[nodiscard]] bool holding() const { return _down; }
    [[nodiscard]] std::uint64_t presses() const { return _presses; }
    /// Game-over panels answered so far.
    [[nodiscard]] std::uint64_t games() const { return _games; }
    /// Hearts offered so far, one per hit.
    [[nodiscard]] std::uint64_t hits() const { return _hearts; }
    [[nodiscard]] const StoreShopper& shopper() const { return _shopper; }
    /// While set, it looks at nothing and touches nothing (lifting a finger it holds): a
    /// person has taken over for a moment.
    void handsOff(bool off) {
        _handsOff = off;
        if (off) {
            release();
            _tapping = false;
        }
    }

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

    Engine& _engine;
    Signal<>::Id _listener = 0;
    bool _listening = false;
    bool _down = false;
    bool _tapping = false;  ///< a tap is down and lifts at the next look
    bool _haveLast = false;
    float _lastY = 0.0f;
    std::uint64_t _looks = 0;
    std::uint64_t _presses = 0;
    std::uint64_t _games = 0;
    std::uint64_t _hearts = 0;
    int _heartSeen = 0;  ///< looks since the heart appeared
    Seen _seen;
    FlightPlanner _planner;
    float _lastVy = 0.0f;
    float _heroHalfHeight = 20.5f;
    bool _stunned = false;         ///< from a hit until the heart has gone
    std::uint64_t _waitUntil = 0;  ///< the hands stay off until this look
    bool _heldLast = false;        ///< the finger during the frame just shown
    /// The finger a frame before that: a frame's lift acts on the frame after it, so the
    /// change seen now answers this one.
    bool _heldBefore = false;
    bool _haveDistance = false;
    double _lastDistance = 0.0;
    std::uint64_t _distanceLook = 0;           ///< the look that saw the distance last change
    float _pass = 230.0f / 60.0f;              ///< the world passing the hero, units per frame
    float _closing = 230.0f / 60.0f + 2.5f;    ///< rockets closing on the hero, units per frame
    std::vector<FlightPlanner::Box> _rockets;  ///< the rockets of the last look
    /// A height a rocket warning announced, until the look it is forgotten.
    struct Lane {
        float y0 = 0.0f;
        float y1 = 0.0f;
        std::uint64_t until = 0;
    };
    std::vector<Lane> _lanes;
    StoreShopper _shopper;
    bool _handsOff = false;
};

}  // namespace pf
