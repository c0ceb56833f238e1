#pragma once

#include <nlohmann/json.hpp>

#include <memory>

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

    /// Adds "boobsText" and "distanceText".
    void dump(nlohmann::json& out) const;

  private:
    std::shared_ptr<Image> _barBg;
    std::shared_ptr<TextField> _boobsTf;
    std::shared_ptr<TextField> _distanceTf;
};

}  // namespace pf
