/*
 * Writes the run into one JSON object in two stages. The values that need no hero come first:
 * banner, fight, theme, offsets and scale. While there is no hero the dump ends there; past that
 * point the strips, notes, scenery, formations and hit sequence are used without a null check, so
 * a hero has to mean that set-up has made them all. Several of them are handed the same object to
 * write to, so their keys must differ from those set here.
 */
#include "RunState.h"

#include "engine/Engine.h"
#include "progress/UserDataManager.h"
#include "run/EndGameFight.h"
#include "run/HitSequence.h"
#include "run/MissionBanner.h"
#include "run/MusicNoteTrail.h"
#include "run/PlacedFormations.h"
#include "run/RunScenery.h"
#include "run/RunStrips.h"
#include "run/items/Boob.h"
#include "run/items/Cancer.h"
#include "run/items/Character.h"
#include "run/items/Floor.h"
#include "run/items/GroundCancer.h"
#include "run/items/MovingSprite.h"
#include "run/items/RocketCancer.h"

// What a run shows and holds, for --dump and the tests; apart from the run's rules, which
// never read it.

namespace pf {

void RunState::dump(nlohmann::json& out) const {
    if (_missionBanner) {
        nlohmann::json banner = nlohmann::json::object();
        _missionBanner->dump(banner);
        out["missionBanner"] = banner;
    }
    // The panel exists for the whole run, so being a child of this state is what tells that it is
    // up; otherwise the key is left out.
    if (_endGameFight && _endGameFight->parent() == this) {
        nlohmann::json fight = nlohmann::json::object();
        _endGameFight->dump(fight);
        out["fight"] = fight;
    }
    out["theme"] = _theme.backgroundId;
    out["skin"] = _skin;
    out["shakeOffset"] = {x, y};
    out["keyHolding"] = _keyHolding;
    out["scaleDiff"] = SCALE_DIFF;
    out["visibleWidth"] = _visibleWidth;
    out["hiderAlpha"] = _hider ? _hider->alpha : 0.0f;
    if (!_hero) {
        return;
    }
    out["phase"] = phase();
    out["_heroSpeed"] = _heroSpeed;
    out["_gameStarted"] = _gameStarted;
    out["_frameCounter"] = _frameCounter;
    out["_screenTouching"] = _screenTouching;
    out["_framesCountToAddMusicNote"] = _framesCountToAddMusicNote;
    out["_heroSpeedFramesNr"] = _heroSpeedFramesNr;
    const Point v = _hero->velocity();
    // nlohmann::json reads a list of pairs that each start with a string as an object, while {x,
    // y} above becomes an array. Without a body the hero counts as not dynamic.
    out["hero"] = {
        {"x", _hero->x},
        {"y", _hero->y},
        {"vx", v.x},
        {"vy", v.y},
        {"pictureRotation", _hero->pictureRotation},
        {"dynamic", _hero->body() != nullptr && _hero->body()->GetType() == b2_dynamicBody},
        {"isAlive", _hero->isAlive}};
    out["cameraLeft"] = camera.x();
    out["multipliers"] = {{"boobsGain", _multipliers.boobsGain},
                          {"lift1", _multipliers.lift1},
                          {"lift2", _multipliers.lift2},
                          {"gravity", _multipliers.gravity}};
    _strips->dump(out);
    out["musicNotes"] = _notes->notes().size();
    out["notePoolSize"] = _notes->poolSize();
    _scenery->dump(out);
    _scoreBar.dump(out);
    out["pauseBtn"] = {{"x", _pauseBtn->x},
                       {"y", _pauseBtn->y},
                       {"alpha", _pauseBtn->alpha},
                       {"aboveHider", childIndex(_pauseBtn.get()) > childIndex(_hider.get())}};
    // A touch reaches the run only when the hider accepts touches and its listener is connected,
    // so both are asked.
    out["hiderTouchable"] = _hider->touchable && _hiderListening;
    out["hiderWidth"] = _hider->w;
    if (_bg) {
        out["backgroundWidth"] = _bg->width();
    }
    out["tapToFly"] = {{"shown", _tapToFly->parent() != nullptr},
                       {"x", _tapToFly->x},
                       {"alpha", _tapToFly->alpha}};
    _formations->dump(out);
    // The second key holds the orbs not yet handed to today's count, which differs from this
    // game's total once a hand-over has taken place.
    out["_thisGameScore"] = _score.thisGame();
    out["_sessionScore"] = _score.uncounted();
    const UserDataManager& record = UserDataManager::getInstance();
    out["balance"] = record.boobsCollected;
    out["daily"] = record.dailyBoobsCollectData.toJson();
    _hit->dump(out);
    // The same pair as shakeOffset, under a second key.
    out["screenOffset"] = {x, y};
    out["cameraFollows"] = camera.target() != nullptr;
    out["heroAngularVelocity"] =
        _hero->body() != nullptr ? _hero->body()->GetAngularVelocity() : 0.0f;
    SoundManager& s = engine().sound();
    out["flySound"] = {{"playing", s.isPlaying("flySound")},
                       {"volume", s.volume("flySound")},
                       {"fading", s.isFading("flySound")}};
}

}  // namespace pf
