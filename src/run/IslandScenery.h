#pragma once

#include <string>

#include "run/CloudScenery.h"
#include "run/RunScenery.h"
#include "run/SceneryList.h"

namespace pf {

struct Frame;
class State;

/// The island's scenery: its clouds, and mountains and volcanoes far behind the run, each
/// volcano with a plume of smoke (kept in a list of its own). Mountains stand on y 288,
/// volcanoes on y 285, at 0.7 to 1.5 times their size.
class IslandScenery : public RunScenery {
  public:
    static constexpr float MOUNTAIN_PARALLAX = 0.65f;

    /// `run` holds the objects and outlives them; `cloud` is the theme's cloud picture.
    IslandScenery(State& run, std::string cloud);

    void release() override;
    void placeFirst(float visibleWidth) override;
    /// Mountains at frame 35, clouds at frame 40.
    void cycleFrame(int frame, float L, float R) override;
    /// Adds the clouds' figures and the lists "mountains" and "smokes".
    void dump(nlohmann::json& out) const override;

    /// The mountains and smoke that have passed `L` go; one more mountain or volcano (with
    /// its smoke) may come beyond `R`.
    void checkMountains(float L, float R);

  private:
    State& _run;
    CloudScenery _clouds;
    const Frame* _mountain;
    const Frame* _volcano;
    SceneryList _mountains;
    SceneryList _smokes;
};

}  // namespace pf
