#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ObjectPool.h"

namespace pf {

class Cloud;
class State;

/// The clouds of the sky themes: a few at the start of each run, then, every 40 frames,
/// those left behind go and new ones come beyond the view, each at a depth that sets its
/// size, opacity and parallax. Positions are in run units.
class CloudScenery {
  public:
    static constexpr float CLOUD_PARALLAX = 0.7f;

    /// `run` holds the clouds and outlives them; `picture` is the theme's cloud.
    CloudScenery(State& run, std::string picture);

    /// One to three clouds side by side at a random place of the view `visibleWidth` wide,
    /// full size, at parallax 0.7, between heights `minY` and `maxY`.
    void placeFirst(float visibleWidth, std::int32_t minY, std::int32_t maxY);
    /// The clouds that have passed the left edge `L` go; a new group may come beyond `R`.
    void check(float L, float R);
    /// Every cloud goes back to the pool.
    void release();

    [[nodiscard]] std::size_t size() const { return _clouds.size(); }

  private:
    State& _run;
    std::string _picture;
    std::unique_ptr<ObjectPool<Cloud>> _pool;
    std::vector<std::shared_ptr<Cloud>> _clouds;
};

}  // namespace pf
