#pragma once

#include <nlohmann/json.hpp>

namespace pf {

/// What a scenery theme places while its run goes on: made with the run state, it adds its
/// objects to the run and takes them back. Positions are in run units; L and R are the
/// camera's left and right edges.
class RunScenery {
  public:
    virtual ~RunScenery() = default;

    /// At each new run, before anything is placed: every object goes back to its pool.
    virtual void release() = 0;
    /// At each new run, once the camera is back at its start: what the theme shows before
    /// the first touch, in a view `visibleWidth` wide.
    virtual void placeFirst(float visibleWidth) = 0;
    /// Frame 35 or 40 of the flight's 40-frame cycle (only while the hero flies): removes
    /// what has passed and adds what comes next.
    virtual void cycleFrame(int frame, float L, float R) = 0;
    /// Every frame update of the run: what moves on with the camera. Pieces a shake's reach
    /// (`shakeMargin`) left of L move on.
    virtual void follow(float L, float shakeMargin) {
        (void)L;
        (void)shakeMargin;
    }
    /// Adds "scenery", the live objects of each list, and what else the theme shows.
    virtual void dump(nlohmann::json& out) const = 0;
};

}  // namespace pf
