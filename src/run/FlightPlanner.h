#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace pf {

/// The autopilot's judgement of a flight: from what is on the screen it picks the height to
/// steer for, so that the hero passes the hazards ahead and picks up orbs on the way.
///
/// Units are the run's: y grows downwards, 0 at the top of the band and 320 at its bottom;
/// x is measured from the hero's centre, positive ahead. Time is counted in frames, and
/// speeds are per frame.
class FlightPlanner {
  public:
    /// Something seen, by its bounds.
    struct Box {
        float x0 = 0.0f;
        float x1 = 0.0f;
        float y0 = 0.0f;
        float y1 = 0.0f;
    };
    /// One look at the screen.
    struct View {
        float y = 160.0f;  ///< the hero's centre
        float vy = 0.0f;   ///< its climb (negative) or fall in the last frame
        /// The finger during the frame just shown: its lift moves the hero in the next one.
        bool held = false;
        float vx = 230.0f / 60;  ///< how far the world passes the hero in one frame
        float halfWidth = 23.5f;
        float halfHeight = 20.5f;
        float rocketVx = 230.0f / 60 + 2.5f;  ///< how fast rockets close on the hero
        std::vector<Box> hazards;             ///< cells and acid: they stay where they lie
        std::vector<Box> rockets;             ///< flying at the hero
        /// Heights a rocket has been announced for: best left from kLaneFrom frames on, as
        /// a rocket comes some seconds after its warning.
        std::vector<Box> lanes;
        std::vector<Box> orbs;
    };

    /// How the hero answers the finger: at `y`, its climb or fall went from `before` to
    /// `after` in a frame with the finger `held` or not. Readings near the floor or the
    /// ceiling are ignored, and so are stray readings far off what was learnt so far.
    void learn(float y, float halfHeight, float before, float after, bool held);

    /// The height to steer for now. `preferred` is where the pilot would fly with nothing in
    /// the way; the choice keeps close to the last one so that the path does not dither.
    float choose(const View& view, float preferred);

    /// The finger for the next frame, steering from (`y`, `vy`) towards `target`.
    [[nodiscard]] static bool lift(float y, float vy, float target);
    /// The finger to put down now, seen at (`y`, `vy`) with the finger `held` in the frame
    /// just shown. A frame's lift moves the hero in the frame after it, so the next frame's
    /// motion is settled: the finger now steers from where that leaves the hero.
    [[nodiscard]] bool steer(float y, float vy, bool held, float target) const;

    /// Frames the chosen path stays clear of every hazard; kHorizon when it is clear
    /// throughout.
    [[nodiscard]] int clearFrames() const { return _clearFrames; }

    static constexpr int kHorizon = 60;
    static constexpr int kLaneFrom = 40;
    static constexpr float kTop = 0.0f;
    static constexpr float kBottom = 310.0f;

    // The learnt answer to the finger, per frame: gravity, and the lift while falling and
    // while climbing.
    [[nodiscard]] float gravity() const { return _gravity.value; }
    [[nodiscard]] float liftFalling() const { return _liftFalling.value; }
    [[nodiscard]] float liftClimbing() const { return _liftClimbing.value; }

  private:
    struct Outcome {
        int clear = 0;        ///< frames before the first hit
        int orbs = 0;         ///< orbs the path passes through
        bool inLane = false;  ///< it stays at a height a warning announced
    };
    /// Notes, frame by frame, the heights closed by hazards and rockets (grown by `grow`
    /// on every side) and those where orbs lie across the hero's width.
    void mark(const View& view, float grow);
    /// The hero steered for `target` over the horizon, against what mark() noted.
    Outcome fly(const View& view, float target);

    struct Heights {
        float y0 = 0.0f;
        float y1 = 0.0f;
        std::size_t orb = 0;  ///< which orb, for _orbsAt
    };
    std::array<std::vector<Heights>, kHorizon + 1> _blocked;
    std::array<std::vector<Heights>, kHorizon + 1> _orbsAt;
    std::vector<bool> _taken;

    /// A figure learnt from readings: near ones refine it, far ones are set aside unless
    /// enough of them in a row agree.
    struct Estimate {
        float value = 0.0f;
        float pending = 0.0f;
        int agreeing = 0;
        void read(float reading);
    };
    // A hero without upgrades: gravity 600, lift 60 while falling and 25 while climbing, in
    // points per second each frame.
    Estimate _gravity{600.0f / 3600.0f};
    Estimate _liftFalling{60.0f / 60.0f};
    Estimate _liftClimbing{25.0f / 60.0f};
    float _last = 160.0f;
    bool _haveLast = false;
    int _clearFrames = kHorizon;
};

}  // namespace pf
