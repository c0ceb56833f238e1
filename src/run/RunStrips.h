#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <vector>

#include "run/RunTheme.h"

namespace pf {

class Floor;
class SceneObject;
class State;

/// The three endless rows of a run: the top clouds (drawn only, at parallax 0.85), the
/// ceilings and the floors (kinematic bodies). Each row is of pieces STRIP_WIDTH wide (the
/// floors as wide as the theme has them) that overlap by one unit; a piece that has left the
/// view a shake's reach to the left moves on to the row's right end. Positions are in run
/// units.
class RunStrips {
  public:
    static constexpr float STRIP_WIDTH = 480.0f;
    static constexpr float STRIP_HEIGHT = 10.0f;
    static constexpr float TOP_CLOUD2_PARALLAX = 0.85f;

    /// `run` holds the pieces and outlives the rows; `theme` gives their pictures and
    /// anchors.
    RunStrips(State& run, const RunTheme& theme) : _run(run), _theme(theme) {}

    /// Enough pieces per row to cover `visibleWidth` and `shakeMargin` either side, and at
    /// least three, from x = 240.
    void build(float visibleWidth, float shakeMargin);
    /// Pieces build() makes in each row.
    [[nodiscard]] static std::size_t piecesFor(float visibleWidth, float shakeMargin);
    /// Every row back to its start, for a new run.
    void placeForNewRun();
    /// Every frame: the pieces past `cameraLeft` less `shakeMargin` move on.
    void recycle(float cameraLeft, float shakeMargin);
    /// The floors' friction while the hero flies, and once it is down.
    void setFlying();
    void setKilled();

    /// The first piece of each row (every piece of a row has the same height and size).
    [[nodiscard]] const Floor& floor() const { return *_floors.front(); }
    [[nodiscard]] const Floor& ceiling() const { return *_ceilings.front(); }

    /// Adds "floors", "ceilings" and "topClouds": the x of each piece, left to right.
    void dump(nlohmann::json& out) const;

  private:
    State& _run;
    const RunTheme& _theme;
    std::vector<std::shared_ptr<SceneObject>> _topClouds;
    std::vector<std::shared_ptr<Floor>> _ceilings;
    std::vector<std::shared_ptr<Floor>> _floors;
};

}  // namespace pf
