#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ObjectPool.h"
#include "run/RunScenery.h"

namespace pf {

class Cloud;
class State;

/// The clouds of the sky themes: a few at the start of each run, then, every 40 frames,
/// those left behind go and new ones come beyond the view, each at a depth that sets its
/// size, opacity and parallax. Positions are in run units. The default theme's whole
/// scenery; the island's has it as well.
class CloudScenery : public RunScenery {
  public:
    static constexpr float CLOUD_PARALLAX = 0.7f;
    /// The heights clouds are placed between.
    static constexpr std::int32_t CLOUD_MIN_Y = 0;
    static constexpr std::int32_t CLOUD_MAX_Y = 320;

    /// `run` holds the clouds and outlives them; `picture` is the theme's cloud.
    CloudScenery(State& run, std::string picture);

    /// Every cloud goes back to the pool.
    void release() override;
    /// One to three clouds side by side at a random place of the view `visibleWidth` wide,
    /// full size, at parallax 0.7.
    void placeFirst(float visibleWidth) override;
    /// At frame 40: check(L, R).
    void cycleFrame(int frame, float L, float R) override;
    /// Adds "clouds", their number, and "scenery" with the list "clouds".
    void dump(nlohmann::json& out) const override;

    /// The clouds that have passed the left edge `L` go; a new group may come beyond `R`.
    void check(float L, float R);

    [[nodiscard]] std::size_t size() const { return _clouds.size(); }

  private:
    State& _run;
    std::string _picture;
    std::unique_ptr<ObjectPool<Cloud>> _pool;
    std::vector<std::shared_ptr<Cloud>> _clouds;
};

}  // namespace pf
