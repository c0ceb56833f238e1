#pragma once

#include <string>

namespace pf {

/// What sets one scenery theme's run apart from the others: the pictures of its sky and
/// strips (anchor y lifts a picture on its body, in points) and the picture of its clouds.
struct RunTheme {
    std::string backgroundId;  ///< "bg_normal", "bg_island" or "bg_stage"
    std::string backdrop;      ///< still picture behind every group
    std::string topCloud = "pinksOfSky_topCloud2";
    float topCloudAnchorY = -21.0f;
    std::string ceiling = "pinksOfSky_topCloud1";
    float ceilingAnchorY = -17.0f;
    std::string floor = "pinksOfSky_bottomCloud";
    float floorAnchorY = 20.0f;
    std::string cloud = "cumulet";
};

}  // namespace pf
