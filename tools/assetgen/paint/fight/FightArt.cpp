/*
 * Turns a picture name into a call to its painter, handing the canvas straight through. Stills get
 * no frame numbers; the cell, the explosion and the two fighters do, and each fighter has two
 * names that choose between its idle and its action.
 */
#include "FightArt.h"

#include <stdexcept>

#include "BattleBackdrop.h"
#include "Brelm.h"
#include "CellBoss.h"
#include "FenzoBurst.h"
#include "FightGround.h"
#include "Gorsk.h"
#include "HitCounterPlate.h"
#include "SpeechBubble.h"

namespace assetgen::art {

void paintFightArt(Canvas& canvas, const std::string& name, int frame, int frameCount) {
    if (name == "battleBg") {
        paintBattleBackdrop(canvas);
    } else if (name == "fightGroundCrest") {
        paintFightGroundCrest(canvas);
    } else if (name == "fightGroundBody") {
        paintFightGroundBody(canvas);
    } else if (name == "endGameHitCountBg") {
        paintHitCounterPlate(canvas);
    } else if (name == "endGameBettleSpeech1") {
        // Brelm's shout; he stands on the left, so the tail points down-left.
        paintSpeechBubble(canvas, "SMASH IT!", true);
    } else if (name == "endGameBettleSpeech2") {
        // Gorsk's shout, from the right.
        paintSpeechBubble(canvas, "TAP THE CELL!", false);
    } else if (name == "endCellAnim") {
        paintCellBoss(canvas, frame, frameCount);
    } else if (name == "fenzoExplosion") {
        paintFenzoBurst(canvas, frame, frameCount);
    } else if (name == "gorsk idle" || name == "gorsk_anim_throwing") {
        // Names must match exactly, spaces and underscores included. The second comparison becomes
        // the flag that selects the throw.
        paintGorsk(canvas, name == "gorsk_anim_throwing", frame, frameCount);
    } else if (name == "brelm idle" || name == "brelm anim_hitting") {
        paintBrelm(canvas, name == "brelm anim_hitting", frame, frameCount);
    } else {
        // Throwing keeps a misspelt name from passing as an empty picture.
        throw std::invalid_argument("paintFightArt: no picture named \"" + name + "\"");
    }
}

}  // namespace assetgen::art
