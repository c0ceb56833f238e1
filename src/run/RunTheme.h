#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Random.h"

namespace pf {

/// What sets one scenery theme's run apart from the others: the pictures of its sky and
/// strips (anchor y lifts a picture on its body, in points), the floor's place and size, the
/// ground acid and the fight's timer. An empty picture name draws nothing there. The scenery
/// generated while flying belongs to the run state (see RunScenery).
struct RunTheme {
    std::string backgroundId;  ///< "bg_normal", "bg_island" or "bg_stage"
    std::string backdrop;      ///< still picture behind every group; empty: none
    std::string topCloud = "pinksOfSky_topCloud2";
    float topCloudAnchorY = -21.0f;
    int topCloudGroup = 4;
    std::string ceiling = "pinksOfSky_topCloud1";
    float ceilingAnchorY = -17.0f;
    std::string floor = "pinksOfSky_bottomCloud";
    float floorAnchorY = 20.0f;
    /// Frames per second of a floor that is an animation (looping); 0: a still picture.
    double floorFps = 0.0;
    float floorY = 315.0f;  ///< centre y of the floor segments
    float floorWidth = 480.0f;
    int floorGroup = 8;
    /// A new run lays the segments of each row a whole width apart, from x 240; with this
    /// set it lays them at their recycling pitch (width − 1), from half their width.
    bool rowsStartAtPitch = false;
    std::string cloud = "cumulet";
    /// Colour of the fight's countdown (0xRRGGBB).
    std::uint32_t fightTimerColor = 0x061122;
    // Ground acid: its body, pool and animation, and how high it lies. Standing acid is
    // centred 36 above the floor segment's centre; hovering acid (the stage) floats 1 to 46
    // units above the segment's top edge, drawn anew for each acid.
    float acidWidth = 67.0f;
    float acidHeight = 21.0f;
    int acidPoolSize = 10;
    std::string acidAnimation = "acid cloud";
    double acidFps = 10.0;
    bool acidHovers = false;

    /// Centre y of a new acid over a floor segment (centre y and height in run units).
    /// Hovering acid draws its height: its bottom 1 to 46 units above the segment's top.
    [[nodiscard]] float acidY(float floorCentreY, float floorHeight, Random& random) const {
        if (!acidHovers) {
            return floorCentreY - 36.0f;
        }
        const double y =
            floorCentreY - floorHeight / 2.0 - acidHeight / 2.0 - 1.0 - 45.0 * random.next();
        return static_cast<float>(std::floor(y + 0.5));
    }
};

}  // namespace pf
