/*
 * Maps an exact, case-sensitive picture name to its painter through one chain of comparisons.
 * Still pictures receive the canvas alone, animations also the frame and usually the frame count,
 * and a name that matches nothing ends in an exception.
 */
#include "HazardArt.h"

#include <stdexcept>

#include "AcidArt.h"
#include "CellArt.h"
#include "HeartArt.h"
#include "NoteArt.h"
#include "OrbArt.h"
#include "RocketArt.h"
#include "SmokeArt.h"
#include "TapArt.h"

namespace assetgen::art {

void paintHazardArt(Canvas& canvas, const std::string& name, int frame, int frameCount) {
    using namespace hazards;
    if (name == "blue tit bigger" || name == "Blue tit 1") {
        paintOrb(canvas);
    } else if (name == "boob disappear") {
        paintOrbBurst(canvas, frame, frameCount);
    } else if (name.size() == 7 && name.starts_with("cancer") && name[6] >= '1' && name[6] <= '4') {
        // The size test comes first, so reading name[6] stays in range and "cancer12" falls
        // through; '3' - '0' hands on variant 3.
        paintCancerCell(canvas, name[6] - '0', frame, frameCount);
    } else if (name == "rocketLine") {
        paintRocketLine(canvas);
    } else if (name == "rocket_cell_anim") {
        paintRocket(canvas, frame, frameCount);
    } else if (name == "rocket explode") {
        paintRocketExplosion(canvas, frame, frameCount);
    } else if (name == "acid cloud") {
        paintAcidCloud(canvas, frame, frameCount);
    } else if (name == "acid on stage") {
        paintStageAcid(canvas, frame, frameCount);
    } else if (name == "smoke") {
        paintSmoke(canvas, frame, frameCount);
    } else if (name == "life") {
        paintLifeBadge(canvas);
    } else if (name == "lifeHeart") {
        paintLifeHeart(canvas);
    } else if (name == "music note") {
        paintSingleNote(canvas);
    } else if (name == "music note 2") {
        paintBeamedNotes(canvas);
    } else if (name == "tapToFly") {
        paintTapPrompt(canvas, frame);
    } else {
        // Quotes the name so that stray spaces or wrong case show in the message.
        throw std::invalid_argument("not a hazard picture: '" + name + "'");
    }
}

}  // namespace assetgen::art
