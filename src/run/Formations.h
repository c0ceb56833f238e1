#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "run/FormationPlan.h"

namespace pf {

class Random;

/// The orb and cell formations as geometry: given the camera's right edge R, the current
/// `_nextFormationX` and the band limits, each builder makes its draws from the run's one
/// generator and returns the objects to place. Nothing here touches the world, so a seeded
/// generator gives the same formations everywhere.
class Formations {
  public:
    static constexpr int BOOB_SIZE = 23;
    static constexpr int CANCER_SIZE = 20;

    /// `acidY` gives the centre y of a new acid (the theme's rule; it may draw). The plans
    /// are built in `into` when given (its lists keep their room from one formation to the
    /// next), otherwise in the builder's own; each plan replaces the one before.
    Formations(Random& random, std::int32_t minY, std::int32_t maxY,
               std::function<float(Random&)> acidY, FormationPlan* into = nullptr);
    Formations(const Formations&) = delete;
    Formations& operator=(const Formations&) = delete;

    /// Orb formation 1-6.
    const FormationPlan& boobFormation(int number, double R, std::int32_t nextFormationX);
    /// Cell formation 1-5.
    const FormationPlan& cancerFormation(int number, double R, std::int32_t nextFormationX);

    /// The animations cellAnimation() chooses from, all three frames long.
    static constexpr const char* CELL_ANIMATIONS[4] = {"cancer1", "cancer2", "cancer3", "cancer4"};
    /// The cells' shared animation by three successive chances.
    std::string cellAnimation();

    /// Nearest whole number, halves upward.
    static std::int32_t nearest(double v);

  private:
    FormationPlan& boob1(double R, std::int32_t next);
    FormationPlan& boob2(double R, std::int32_t next);
    FormationPlan& boob3(double R, std::int32_t next);
    FormationPlan& boob4(double R, std::int32_t next);
    FormationPlan& boob5(double R, std::int32_t next);
    FormationPlan& boob6(double R, std::int32_t next);
    FormationPlan& cancer1(double R, std::int32_t next);
    FormationPlan& cancer2(double R, std::int32_t next);
    FormationPlan& cancer3(double R, std::int32_t next);
    FormationPlan& cancer4(double R, std::int32_t next);
    FormationPlan& cancer5(double R, std::int32_t next);

    /// The plan of `_plan`, emptied for a new formation.
    FormationPlan& fresh();

    Random& _random;
    std::int32_t _minY;
    std::int32_t _maxY;
    std::function<float(Random&)> _acidY;
    FormationPlan _own;
    FormationPlan* _plan;  ///< where the plans are built
};

}  // namespace pf
