#pragma once

#include <nlohmann/json.hpp>

#include <memory>

#include "engine/Rect.h"

namespace pf {

class AssetRegistry;
class Container;
class Image;
class TextField;

/// The bar at the run's top left: the orb balance and the distance flown, in the pink-bordered
/// pixel font over "barBg". Whole balances up to nine digits, shortened beyond.
class ScoreBar {
  public:
    /// Adds the bar's picture and its two texts to `run`, which outlives them.
    void build(Container& run, AssetRegistry& assets, double balance);
    void showBalance(double balance);
    void showDistance(double metres);

    /// Once a frame: while something the player must see lies under the bar (the hero, a
    /// rocket or its warning in the top lane) the bar fades to SEE_THROUGH_ALPHA, and back
    /// to whole once it is clear, FADE_STEP a frame either way.
    void update(bool somethingUnder);
    /// The bar's picture on the stage.
    [[nodiscard]] Rect box() const;
    static constexpr float SEE_THROUGH_ALPHA = 0.35f;
    static constexpr float FADE_STEP = 0.1f;

    /// Adds "boobsText", "distanceText" and "barAlpha".
    void dump(nlohmann::json& out) const;

  private:
    std::shared_ptr<Image> _barBg;
    std::shared_ptr<TextField> _boobsTf;
    std::shared_ptr<TextField> _distanceTf;
};

}  // namespace pf
