#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pf {

/// One object of a formation, in the order it is placed. Positions are centres in run
/// units; a bobbing orb moves to (bobX, bobY) and back after `bobDelay` seconds.
struct FormationObject {
    enum class Kind { Boob, Cancer, Acid };
    Kind kind = Kind::Boob;
    float x = 0.0f;
    float y = 0.0f;
    bool bobs = false;
    double bobDelay = 0.0;
    float bobX = 0.0f;
    float bobY = 0.0f;
};

/// What a formation builder decided: its objects, the cells' shared animation (empty when
/// there are no cells), and where the next formation may begin.
struct FormationPlan {
    std::string family;  ///< "boob" or "cancer"
    int number = 0;      ///< 1-6 for orbs, 1-5 for cells
    std::int32_t start = 0;
    std::vector<FormationObject> objects;
    std::string cellAnimation;
    std::int32_t nextFormationX = 0;
};

}  // namespace pf
