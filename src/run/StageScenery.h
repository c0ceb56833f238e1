#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "run/RunScenery.h"
#include "run/SceneryList.h"

namespace pf {

struct Frame;
class SceneObject;
class State;

/// The concert hall's scenery: the hall's picture in segments behind everything, video
/// screens and round glows at frame 35 of the cycle, and beams of blue light at frame 40,
/// drawn in front of the hero. Everything scrolls with the world.
class StageScenery : public RunScenery {
  public:
    /// A background segment: the hall's 480 × 270 picture at 320 high.
    static constexpr float BG_WIDTH = 480.0f * 320.0f / 270.0f;
    static constexpr float BG_HEIGHT = 320.0f;

    /// `run` holds the objects and outlives them; `segments` background segments are made
    /// at once (as many as the run has floor pieces), on layer 0 before anything else there.
    StageScenery(State& run, std::size_t segments);

    void release() override;
    /// Lays the background segments from x 0; nothing else shows before the first touch.
    void placeFirst(float visibleWidth) override;
    /// Screens, then circle lights at frame 35; vertical lights at frame 40.
    void cycleFrame(int frame, float L, float R) override;
    /// The first background segment, once wholly past, goes on after the last.
    void follow(float L, float shakeMargin) override;
    /// Adds "scenery" with the lists "screens", "lights", "verticalBlueLights" and "bgs"
    /// (the segments' left edges, left to right).
    void dump(nlohmann::json& out) const override;

    void checkScreens(float L, float R);
    void checkCircleLights(float L, float R);
    void checkLights(float L, float R);

    /// Round glows of different pictures, chosen among at random.
    static constexpr std::size_t GLOW_KINDS = 6;

  private:
    State& _run;
    std::array<const Frame*, GLOW_KINDS> _glows{};
    std::vector<std::shared_ptr<SceneObject>> _bgs;
    const Frame* _blueLight;
    SceneryList _verticalBlueLights;
    SceneryList _screens;
    SceneryList _lights;
};

}  // namespace pf
