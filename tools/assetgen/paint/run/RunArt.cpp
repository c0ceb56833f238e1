/*
 * Looks up a picture by its name and runs the routine that draws it on the canvas. A table pairs
 * each name with a small function of one common signature, so plain painters, painters with a
 * variant flag and animated ones are all called the same way. The lookup finds the entry and then
 * forwards the canvas and the frame numbers to it. The drawing itself lives in the painters; a new
 * picture needs an entry here before it can be requested.
 */
#include "RunArt.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "IslandArt.h"
#include "ScoreBar.h"
#include "SkyArt.h"
#include "StageArt.h"
#include "StageLights.h"
#include "StageScreens.h"

namespace assetgen::art {

namespace {

using Painter = std::function<void(Canvas&, int frame, int frameCount)>;

const std::map<std::string, Painter>& painters() {
    using namespace run;
    // Built on the first call and then reused. Names must match exactly, including the trailing
    // underscore of the screen animations, because their frame number arrives as an argument and
    // not in the name.
    static const std::map<std::string, Painter> table{
        {"bg1_1", [](Canvas& c, int, int) { paintSkyBackdrop(c); }},
        {"pinksOfSky_topCloud1", [](Canvas& c, int, int) { paintPinkCeilingNear(c); }},
        {"pinksOfSky_topCloud2", [](Canvas& c, int, int) { paintPinkCeilingFar(c); }},
        {"pinksOfSky_bottomCloud", [](Canvas& c, int, int) { paintPinkFloor(c); }},
        {"cumulet", [](Canvas& c, int, int) { paintDriftCloud(c, true); }},
        {"whiteCloud", [](Canvas& c, int, int) { paintDriftCloud(c, false); }},
        {"barBg", [](Canvas& c, int, int) { paintScoreBar(c); }},
        {"islandLife_topCloud1", [](Canvas& c, int, int) { paintCanopyNear(c); }},
        {"islandLife_topCloud2", [](Canvas& c, int, int) { paintCanopyFar(c); }},
        {"islandLife_bottomCloud", [](Canvas& c, int, int) { paintShore(c); }},
        {"mountain1", [](Canvas& c, int, int) { paintMountain(c); }},
        {"volcano1", [](Canvas& c, int, int) { paintVolcano(c); }},
        {"screenBg_bg", [](Canvas& c, int, int) { paintConcertHall(c); }},
        {"sceneBg_blueLights", [](Canvas& c, int, int) { paintBlueBeams(c); }},
        {"sceneBg_audition", [](Canvas& c, int f, int n) { paintStageFloor(c, f, n); }},
        {"redLight", [](Canvas& c, int, int) { paintStageGlow(c, GlowKind::Red, false); }},
        {"blueLight", [](Canvas& c, int, int) { paintStageGlow(c, GlowKind::Blue, false); }},
        {"whiteLight", [](Canvas& c, int, int) { paintStageGlow(c, GlowKind::White, false); }},
        {"redLight2", [](Canvas& c, int, int) { paintStageGlow(c, GlowKind::Red, true); }},
        {"blueLight2", [](Canvas& c, int, int) { paintStageGlow(c, GlowKind::Blue, true); }},
        {"greenLight", [](Canvas& c, int, int) { paintStageGlow(c, GlowKind::Green, true); }},
        {"stageBg_screenAnim1_",
         [](Canvas& c, int f, int n) { paintVideoScreen(c, ScreenShow::Equaliser, f, n); }},
        {"stageBg_screenAnim2_",
         [](Canvas& c, int f, int n) { paintVideoScreen(c, ScreenShow::Heartbeat, f, n); }},
        {"stageBg_screenAnim3_",
         [](Canvas& c, int f, int n) { paintVideoScreen(c, ScreenShow::Ribbon, f, n); }},
    };
    return table;
}

}  // namespace

void paintRunArt(Canvas& canvas, const std::string& name, int frame, int frameCount) {
    const auto& table = painters();
    const auto it = table.find(name);
    if (it == table.end()) {
        // An unknown name fails here, before anything has been drawn on the canvas.
        throw std::invalid_argument("paintRunArt: no picture named \"" + name + "\"");
    }
    // Only the stage floor and the video screens use the frame numbers; the other entries ignore
    // them.
    it->second(canvas, frame, frameCount);
}

}  // namespace assetgen::art
