#pragma once

#include <string>

namespace pf {

/// What sets one scenery theme's run apart from the others.
struct RunTheme {
    std::string backgroundId;  ///< "bg_normal", "bg_island" or "bg_stage"
    std::string backdrop;      ///< still picture behind every group
};

}  // namespace pf
