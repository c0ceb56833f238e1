/*
 * Runs the tapping fight that ends a game: two fighters strike a cell that jumps to a new place
 * after a hit, until a finishing blow brings up the game-over panel. The rules object decides what
 * a tap means and who strikes; this class turns the answer into positions, animations, sounds and
 * timers. The order is reset(), start(), then taps, with the clock running from the first hit
 * rather than from start(). Timers and tweens refer to the panel or its children by plain pointer,
 * so destroy() stops them before it lets the children go.
 */
#include "EndGameFight.h"

#include <algorithm>
#include <cmath>

#include "engine/AssetRegistry.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "progress/Missions.h"
#include "progress/UserDataManager.h"

namespace pf {

namespace {

/// The whole number at or below `v`, taking a value a rounding error short of a whole
/// number as that number (H less a height of exactly H must give 0, not -1).
float floorPoint(float v) {
    return std::floor(v + 1e-3f);
}

/// Picture points of the animations' anchors.
constexpr Point CELL_ANCHOR{45.0f, 53.0f};
constexpr Point GORSK_ANCHOR{63.0f, 85.0f};
constexpr Point BRELM_ANCHOR{60.0f, 77.0f};

/// The skins that watch no fight: the three plain heroes.
bool isPlainSkin(const std::string& skin) {
    return skin == "character_normal" || skin == "character_pink" || skin == "character_gamers";
}

// Turns NaN and the infinities into 0 with a warning that names the value, so the totals kept for
// the game-over panel are finite.
double finiteOrZero(double v, const char* what) {
    if (std::isfinite(v)) {
        return v;
    }
    Log::warning(std::string("END GAME FIGHT: the run's ") + what +
                 " is not a finite number; showing 0");
    return 0.0;
}

}  // namespace

// build() makes the children once and reset() then places them, so the order matters: layout reads
// the sizes of pictures that must already exist.
EndGameFight::EndGameFight(Engine& engine, RunHost& host, FightActions actions)
    : _engine(engine), _host(host), _actions(std::move(actions)) {
    name = "endGameFight";
    build();
    reset(0.0, 0.0);
}

EndGameFight::~EndGameFight() {
    destroy();
}

void EndGameFight::build() {
    AssetRegistry& a = _engine.assets();
    auto still = [this, &a](const std::string& frame, const std::string& label) {
        auto image = std::make_shared<Image>(&a.frame(frame));
        image->name = label;
        image->touchable = false;
        addChild(image);
        return image;
    };
    // The label becomes the child's name, which dump() lists in its depth order.
    auto clip = [this, &a](const std::string& prefix, double fps, const std::string& label) {
        auto c = std::make_shared<MovieClip>(a.animation(prefix), fps);
        c->name = label;
        c->touchable = false;
        addChild(c);
        return c;
    };

    _ground = std::make_shared<FightGround>(a);
    addChild(_ground);
    _hitCountBg = still("endGameHitCountBg", "hitCountBg");

    _cell = clip("endCellAnim", 12.0, "cell");
    _cell->loop = true;
    _cell->smoothing = false;
    _cell->pivotX = CELL_ANCHOR.x;
    _cell->pivotY = CELL_ANCHOR.y;

    // Transparent target that takes the taps for the cell, whose own picture is untouchable. It is
    // placed 20 left of the cell's anchor and 33 above it, so its 40 by 33 box is centred on the
    // anchor and ends at it.
    _hitArea = std::make_shared<Quad>(40.0f, 33.0f, Color::hex(0xFF0000));
    _hitArea->name = "hitArea";
    _hitArea->alpha = 0.0f;
    _hitArea->touchable = false;
    _hitArea->touched.add([this](const Touch& t) {
        if (t.phase == TouchPhase::Began) {
            onTap();
        }
    });
    addChild(_hitArea);

    // Two clips take turns in onGorskThrown(), so a new explosion can begin while the previous one
    // is still playing.
    for (int i = 0; i < 2; ++i) {
        auto e = clip("fenzoExplosion", 30.0, "explosion" + std::to_string(i + 1));
        e->loop = false;
        e->pivotX = e->localBounds().w / 2.0f;
        e->pivotY = e->localBounds().h / 2.0f;
        // Shown only while it plays: at rest it would sit at the panel's corner.
        e->visible = false;
        e->stop();
        // The callback belongs to the clip itself, so it captures a plain pointer; a shared one
        // would make the clip keep itself alive.
        MovieClip* raw = e.get();
        e->onComplete = [raw] { raw->visible = false; };
        _explosions[i] = e;
    }

    _gorsk = std::make_shared<FightFighter>(a, "gorsk idle", 4.0, "gorsk_anim_throwing", 35.0,
                                            GORSK_ANCHOR);
    _gorsk->name = "gorsk";
    // The explosion hangs on the end of the throw animation, not on the tap that began it.
    _gorsk->onActionComplete = [this] { onGorskThrown(); };
    addChild(_gorsk);
    _brelm = std::make_shared<FightFighter>(a, "brelm idle", 4.0, "brelm anim_hitting", 30.0,
                                            BRELM_ANCHOR);
    _brelm->name = "brelm";
    addChild(_brelm);

    _timeTf = std::make_shared<TextField>(480.0f, 44.0f, "00:10", a.font("munro150"), 38.0f,
                                          Color::hex(DEFAULT_TIME_COLOR));
    _timeTf->name = "timeTf";
    _timeTf->setAlign(HAlign::Center, VAlign::Center);
    _timeTf->touchable = false;
    addChild(_timeTf);

    _hitCountTf = std::make_shared<TextField>(59.0f, 39.0f, "0", a.font("munroPinkBorder120"),
                                              30.0f, Color::hex(0xFFFFFF));
    _hitCountTf->name = "hitCountTf";
    _hitCountTf->setAlign(HAlign::Center, VAlign::Center);
    _hitCountTf->touchable = false;
    addChild(_hitCountTf);

    // Has no picture yet; placeSpectator() gives it one and shows it when the selected skin calls
    // for a spectator.
    _spectator = std::make_shared<Image>();
    _spectator->name = "spectator";
    _spectator->touchable = false;
    _spectator->visible = false;
    addChild(_spectator);

    _bubble1 = still("endGameBettleSpeech1", "bubble1");
    _bubble1->alpha = 0.0f;
    _bubble2 = still("endGameBettleSpeech2", "bubble2");
    _bubble2->alpha = 0.0f;
}

// Works out the panel's own coordinate size and places what depends on it. The cell, the fighters
// and the spectator are placed later by reset(), from the values left here.
void EndGameFight::layout() {
    // The height above the banner is measured against 320: with 240 available the scale is 0.75,
    // and the panel's width and height become the base size divided by 0.75. A zero, negative or
    // non-finite scale would spoil those divisions, so 1 replaces it.
    float s = _host.availableHeight() / 320.0f;
    if (!std::isfinite(s) || s <= 0.0f) {
        Log::warning("END GAME FIGHT: no room above the banner; laying out at scale 1");
        s = 1.0f;
    }
    _scale = s;
    _screenW = Assets::realBaseWidth / s;
    _screenH = Assets::realBaseHeight / s;

    // The reference frame covers the screen keeping the picture's proportions, centred
    // horizontally and standing on the screen's bottom edge. It is never drawn.
    const Frame& bg = _engine.assets().frame("battleBg");
    // A picture without a size falls back to the screen's, which keeps the divisions below from
    // dividing by a zero picture size.
    const float fw = bg.width > 0.0f ? bg.width : _screenW;
    const float fh = bg.height > 0.0f ? bg.height : _screenH;
    // The larger ratio makes the frame cover both directions. For a 480 by 320 screen and a 400 by
    // 320 picture, k is 1.2, the frame is 384 high, its top lies at -64 and its bottom at 320.
    _k = std::max(_screenW / fw, _screenH / fh);
    _frameX = floorPoint(_screenW / 2.0f - fw * _k / 2.0f);
    _frameY = floorPoint(_screenH - fh * _k);
    _frameBottom = _frameY + fh * _k;

    _hitCountBg->x = floorPoint(_screenW / 2.0f - _hitCountBg->width() / 2.0f);
    _hitCountBg->y = floorPoint(_frameY + 91.0f * _k);

    // The box spans the whole screen, so the centred text stays in the middle at any width.
    _timeTf->setBox(_screenW, 44.0f);
    _timeTf->x = 0.0f;
    _timeTf->y = roundHalfUp(45.0f * _scale);

    _hitCountTf->x = roundHalfUp(_hitCountBg->x + 42.0f * _hitCountBg->scaleX);
    _hitCountTf->y = roundHalfUp(_hitCountBg->y + 1.0f * _hitCountBg->scaleY);

    // Each bubble is centred over its half of the screen outside a central gap of 100 k,
    // and kept on screen.
    _bubble1->scaleX = _bubble1->scaleY = _k;
    _bubble2->scaleX = _bubble2->scaleY = _k;
    // Half the width left beside the gap: on a screen 480 wide with k 1 this is 95, so the bubbles
    // are centred at 95 and 385 unless that would push them over an edge.
    const float side = (_screenW / 2.0f - 50.0f * _k) / 2.0f;
    _bubble1->x = std::max(0.0f, side - _bubble1->width() / 2.0f);
    _bubble2->x = std::min(_screenW - _bubble2->width(),
                           _screenW / 2.0f + 50.0f * _k + side - _bubble2->width() / 2.0f);
    _bubble1->y = _bubble2->y = roundHalfUp(_frameBottom - 167.0f * _k);

    _ground->layout(_screenW, _frameBottom, _k);
}

Point EndGameFight::cellStart() const {
    return Point{roundHalfUp(_screenW / 2.0f), roundHalfUp(_frameBottom - 51.0f * _k)};
}

float EndGameFight::fighterStartY() const {
    return roundHalfUp(_frameBottom - 50.0f * _k);
}

// Puts the panel back to its starting look for another fight, but leaves it closed to taps until
// start(). It may be called repeatedly; after destroy() the children are gone, so it returns
// before touching them.
void EndGameFight::reset(double score, double distance, std::uint32_t timeTfColor) {
    if (_rules.destroyed()) {
        Log::warning("END GAME FIGHT: reset after destroy ignored");
        return;
    }
    // Timers go first, so a popup, replay or clock tick left from the last fight cannot act on the
    // new one. layout() follows because the start positions below are computed from its results.
    cancelTimers();
    layout();

    _gameScore = finiteOrZero(score, "orbs");
    _distance = finiteOrZero(distance, "distance");
    // The mask keeps the 24 colour bits and drops whatever is above them.
    _timeTf->color = Color::hex(timeTfColor & 0xFFFFFFu);
    _timeTf->setText("00:10");
    _hitCountTf->setText("0");
    _rules.reset();

    // Every fight looks the same at its start: the order of construction comes back.
    DisplayObject* const order[] = {_ground.get(),     _hitCountBg.get(),    _cell.get(),
                                    _hitArea.get(),    _explosions[0].get(), _explosions[1].get(),
                                    _gorsk.get(),      _brelm.get(),         _timeTf.get(),
                                    _hitCountTf.get(), _spectator.get(),     _bubble1.get(),
                                    _bubble2.get()};
    // Indices are filled from the back forwards, which undoes the reordering rearrangeDepths() did
    // during the last fight.
    for (std::size_t i = 0; i < std::size(order); ++i) {
        setChildIndex(order[i], i);
    }

    Tweens& tweens = _engine.tweens();
    // A fade still running would go on writing alpha after it is set to 1 below.
    tweens.stopTarget(_cell.get());
    const Point start = cellStart();
    _cell->x = start.x;
    _cell->y = start.y;
    _cell->alpha = 1.0f;
    _hitArea->touchable = false;
    _hitArea->x = _cell->x - 20.0f;
    _hitArea->y = _cell->y - 33.0f;

    _brelm->x = 56.0f;
    _brelm->y = fighterStartY();
    _brelm->scaleX = 1.0f;
    _brelm->showIdle();
    _gorsk->x = roundHalfUp(_screenW - 56.0f);
    _gorsk->y = fighterStartY();
    _gorsk->scaleX = 1.0f;
    _gorsk->showIdle();
    for (auto& e : _explosions) {
        e->stop();
        e->visible = false;
    }
    // With -1 the next throw uses the first explosion.
    _lastExplosion = -1;

    tweens.stopTarget(_bubble1.get());
    tweens.stopTarget(_bubble2.get());
    _bubble1->alpha = 0.0f;
    _bubble2->alpha = 0.0f;

    placeSpectator();
}

void EndGameFight::placeSpectator() {
    // The old bob must end before y is set again, or it would keep moving the picture between its
    // former heights.
    stopSpectator();
    const std::string& selected = UserDataManager::getInstance().selectedSkin;
    _spectatorSkin = selected.empty() ? "character_normal" : selected;
    _spectator->visible = false;
    if (isPlainSkin(_spectatorSkin)) {
        return;
    }
    if (!_engine.assets().hasFrame(_spectatorSkin)) {
        Log::warning("END GAME FIGHT: no picture for the skin \"" + _spectatorSkin +
                     "\"; the fight has no spectator");
        return;
    }
    _spectator->setFrame(&_engine.assets().frame(_spectatorSkin));
    _spectator->scaleX = _spectator->scaleY = 1.0f;
    _spectator->x = 20.0f;
    _spectator->y = roundHalfUp(50.0f * _scale);
    _spectator->visible = true;

    Image* spectator = _spectator.get();
    Tween bob;
    bob.target = spectator;
    bob.durationMs = SPECTATOR_BOB_S * 1000.0;
    bob.ease = Ease::SineInOut;
    // This tween has no end of its own, so its id is kept for stopSpectator(). Its far point is
    // fixed here from the y just set, which is why the placing comes first.
    bob.yoyoForever = true;
    bob.properties.push_back(
        TweenProperty{[spectator] { return static_cast<double>(spectator->y); },
                      [spectator](double v) { spectator->y = static_cast<float>(v); },
                      static_cast<double>(spectator->y - SPECTATOR_BOB)});
    _spectatorTween = _engine.tweens().add(std::move(bob));
}

void EndGameFight::stopSpectator() {
    if (_spectatorTween != 0) {
        _engine.tweens().stop(_spectatorTween);
        _spectatorTween = 0;
    }
}

// Opens the fight to taps. The rules refuse a start without a reset or after destroy(), and then
// nothing changes. The second bubble waits 0.7 s, so it begins after the first has finished its
// 0.3 s fade.
void EndGameFight::start() {
    if (!_rules.start()) {
        Log::warning(_rules.destroyed() ? "END GAME FIGHT: start after destroy ignored"
                                        : "END GAME FIGHT: start without a reset ignored");
        return;
    }
    fade(*_bubble1, 1.0f, 0.3, 0.0);
    fade(*_bubble2, 1.0f, 0.3, 0.7);
    _hitArea->touchable = true;
}

void EndGameFight::onTap() {
    // The hit area is gone once the panel is destroyed.
    if (_rules.destroyed() || !_hitArea->touchable) {
        return;
    }
    // The coin toss is passed as a function, leaving it to the rules whether to draw a random
    // number for this tap.
    const FightRules::TapResult hit = _rules.tap([this] { return _engine.random().chance(0.5); });
    if (hit.tap == FightRules::Tap::Ignored) {
        return;
    }
    // Closed first: the next tap is taken only once the cell has moved.
    _hitArea->touchable = false;
    _hitCountTf->setText(std::to_string(_rules.hits()));
    // The strike is staged while the cell is still where it was tapped, since the fighters are
    // placed relative to it; moveCell() comes afterwards.
    switch (hit.tap) {
        case FightRules::Tap::FirstHit:
            firstHit(hit.striker);
            break;
        case FightRules::Tap::Hit:
            strike(hit.striker);
            break;
        case FightRules::Tap::FinishingBlow:
            finishingBlow(hit.striker);
            break;
        case FightRules::Tap::Ignored:
            break;
    }

    Missions::creditMission(Mission::AttackCell, 1.0);  // one per hit

    // The last hit must not reach moveCell(), which would open the hit area again.
    if (hit.tap == FightRules::Tap::FinishingBlow) {
        endFight();
    } else {
        moveCell();
    }
}

// Starts the clock, clears the speech bubbles and plays the opening strike. The cell is still at
// its start near mid-screen, so the opener needs neither the side choice nor the edge limits that
// later strikes go through.
void EndGameFight::firstHit(FightRules::Fighter striker) {
    Log::info("START!!!");
    _timer = _engine.timers().every(TICK_MS, [this] { onTick(); });
    Tweens& tweens = _engine.tweens();
    // A quick first tap can come while the second bubble is still waiting to fade in; without the
    // stop that fade would compete with the one that hides it.
    tweens.stopTarget(_bubble1.get());
    tweens.stopTarget(_bubble2.get());
    fade(*_bubble1, 0.0f, 0.25, 0.0);
    fade(*_bubble2, 0.0f, 0.25, 0.0);
    // The opener steps up to the cell from his own side, facing it, at the height he started at.
    if (striker == FightRules::Fighter::Brelm) {
        _brelm->x = _cell->x - BRELM_REACH;
        playHammer();
        _brelm->playAction();
    } else {
        _gorsk->x = _cell->x + GORSK_REACH;
        gorskThrows();
    }
}

void EndGameFight::strike(FightRules::Fighter striker) {
    if (striker == FightRules::Fighter::Brelm) {
        positionBrelm();
        playHammer();
        _brelm->playAction();
    } else {
        positionGorsk();
        gorskThrows();
    }
}

void EndGameFight::finishingBlow(FightRules::Fighter leader) {
    // The leader takes his place, the other faces the same way, and both strike from the
    // two sides of the cell.
    if (leader == FightRules::Fighter::Gorsk) {
        positionGorsk();
        _brelm->scaleX = _gorsk->scaleX;
    } else {
        positionBrelm();
        _gorsk->scaleX = _brelm->scaleX;
    }
    // Equal scaleX values put the two on opposite sides of the cell: at 1 Brelm stands left of it
    // and Gorsk right, at -1 they change places. The leader's own x comes out as already set.
    _brelm->x = keptOnScreen(_cell->x - BRELM_REACH * _brelm->scaleX);
    _brelm->y = _cell->y - STRIKE_LIFT;
    _gorsk->x = keptOnScreen(_cell->x + GORSK_REACH * _gorsk->scaleX);
    _gorsk->y = _cell->y - STRIKE_LIFT;
    playHammer();
    _brelm->playAction();
    gorskThrows();
}

// Picks the side of the cell to strike from, 1 for right and -1 for left, starting from the wanted
// one. It flips if the other fighter stands too close to that spot, then flips again if the spot
// is off screen while the opposite one is both on screen and clear. With a reach of 40, say, and
// the cell at 100, the choices are x 140 and x 60. The result can still lie off screen, so callers
// pass the position through keptOnScreen().
float EndGameFight::strikeSide(float side, float reach, float otherX) const {
    auto at = [this, reach](float d) { return _cell->x + reach * d; };
    auto onScreen = [this](float x) { return x >= EDGE_ROOM && x <= _screenW - EDGE_ROOM; };
    auto clear = [otherX](float x) { return std::fabs(otherX - x) >= MIN_FIGHTER_GAP; };
    if (!clear(at(side))) {
        side = -side;
    }
    if (!onScreen(at(side)) && onScreen(at(-side)) && clear(at(-side))) {
        side = -side;
    }
    return side;
}

float EndGameFight::keptOnScreen(float x) const {
    // The inner max keeps the upper limit from falling below the lower one on a very narrow
    // screen, which std::clamp does not allow; such a screen gives EDGE_ROOM.
    return std::clamp(x, EDGE_ROOM, std::max(EDGE_ROOM, _screenW - EDGE_ROOM));
}

void EndGameFight::positionGorsk() {
    // Gorsk faces left at scale 1: towards a cell on his left, so his side is his scale.
    const float side = strikeSide(_gorsk->x > _cell->x ? 1.0f : -1.0f, GORSK_REACH, _brelm->x);
    _gorsk->scaleX = side;
    _gorsk->x = keptOnScreen(_cell->x + GORSK_REACH * side);
    _gorsk->y = _cell->y - STRIKE_LIFT;
}

void EndGameFight::positionBrelm() {
    // Brelm faces right at scale 1: towards a cell on his right, on its left side.
    const float side = strikeSide(_brelm->x < _cell->x ? -1.0f : 1.0f, BRELM_REACH, _gorsk->x);
    _brelm->scaleX = -side;
    _brelm->x = keptOnScreen(_cell->x + BRELM_REACH * side);
    _brelm->y = _cell->y - STRIKE_LIFT;
}

void EndGameFight::gorskThrows() {
    // A throw is never cut short: its explosion comes only when it has played to its end,
    // so a tap during one still counts as his hit but starts no second throw.
    if (_gorsk->playActionIfIdle()) {
        _engine.sound().play("fenzoThrow");
    }
}

void EndGameFight::playHammer() {
    Timers& timers = _engine.timers();
    // Ids of sounds already played are dropped first, so the list stays short. Several can be
    // pending at once when hits come quickly, and cancelTimers() needs them all.
    _hammerTimers.erase(std::remove_if(_hammerTimers.begin(), _hammerTimers.end(),
                                       [&timers](Timers::Id id) { return !timers.pending(id); }),
                        _hammerTimers.end());
    _hammerTimers.push_back(
        timers.after(HAMMER_SOUND_DELAY_MS, [this] { _engine.sound().play("hammerHit"); }));
}

void EndGameFight::moveCell() {
    rearrangeDepths();
    // The fighters keep striking at the old place while the cell reappears at the new one.
    _cell->y =
        floorPoint(_frameBottom - static_cast<float>(_engine.random().rangeInt(30, 80)) * _k);
    // Keeps the cell 55 from both sides: on a screen 480 wide, x runs from 55 to 425.
    _cell->x = static_cast<float>(
        _engine.random().rangeInt(55, static_cast<int>(std::floor(_screenW - 55.0f))));
    // The cell can be hit again at once, while it is still fading in; the hit area moves in the
    // same step so that taps match the new place.
    _hitArea->touchable = true;
    _hitArea->x = _cell->x - 20.0f;
    _hitArea->y = _cell->y - 33.0f;
    _cell->alpha = 0.0f;
    rearrangeDepths();
    // Quick hits can overlap the 0.2 s fade; stopping the old one leaves a single tween writing
    // alpha.
    _engine.tweens().stopTarget(_cell.get());
    fade(*_cell, 1.0f, 0.2, 0.0);
}

// Shows the seconds left after a tick the rules accept. The text has room for one digit, so 9
// gives 00:09; the opening 00:10 is written by reset().
void EndGameFight::onTick() {
    if (!_rules.tick()) {
        return;
    }
    _timeTf->setText("00:0" + std::to_string(_rules.secondsLeft()));
    // Running out of time stops the clock but does not close the panel: endFight() is reached from
    // onTap(), when a tap comes back as the finishing blow.
    if (_rules.phase() == FightRules::Phase::TimeUp) {
        _engine.timers().cancel(_timer);
        _timer = 0;
    }
}

// Closes the hit area, submits the hit count and schedules what follows. The popup is shown
// whether or not the host asks for an interstitial, since the two run on separate timers.
void EndGameFight::endFight() {
    _hitArea->touchable = false;
    fade(*_cell, 0.0f, 0.3, 0.3);

    _host.submitScore(static_cast<double>(_rules.hits()), RunHost::Leaderboard::Fight);
    if (_host.fightFinished()) {
        _interstitialTimer = _engine.timers().after(INTERSTITIAL_DELAY_MS, [this] {
            _interstitialTimer = 0;
            _host.showInterstitial();
        });
    }

    _popupTimer = _engine.timers().after(GAME_OVER_POPUP_DELAY_MS, [this] {
        // Cleared as the timer fires, because a nonzero id means a timer cancelTimers() still has
        // to stop.
        _popupTimer = 0;
        showGameOver();
    });
}

void EndGameFight::showGameOver() {
    // The popup keeps its actions after it has gone: they must not reach a panel that has
    // been destroyed since.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    if (self.expired()) {
        Log::warning("END GAME FIGHT: the panel is not shared; home and replay will do nothing");
    }
    // The locked pointer also keeps the panel alive until the action returns, even if going home
    // drops the last other reference to it.
    auto home = [this, self] {
        const auto alive = self.lock();
        if (!alive || _rules.destroyed()) {
            return;
        }
        stopSpectator();
        if (_actions.goHome) {
            _actions.goHome();
        }
    };
    auto replay = [this, self] {
        const auto alive = self.lock();
        if (!alive || _rules.destroyed()) {
            return;
        }
        stopSpectator();
        if (_actions.hideRun) {
            _actions.hideRun();
        }
        // A second press replaces the pending start, so one new game begins. The timer captures
        // `this` alone, which holds because reset() and destroy() both cancel it.
        _engine.timers().cancel(_replayTimer);
        _replayTimer = _engine.timers().after(REPLAY_DELAY_MS, [this] {
            _replayTimer = 0;
            if (_actions.startNewGame) {
                _actions.startNewGame();
            }
        });
    };
    _host.showGameOverPanel(_gameScore, _distance, _rules.hits(), std::move(home),
                            std::move(replay));
}

void EndGameFight::onGorskThrown() {
    // Alternates between the clips: from -1 the sequence is 0, 1, 0.
    const int i = _lastExplosion == 0 ? 1 : 0;
    _lastExplosion = i;
    MovieClip& e = *_explosions[i];
    // Uses where Gorsk stands as the throw ends, which may differ from where it began if another
    // hit has moved him. The burst comes 58 ahead of him: from x 300, at 242 with scale 1 and at
    // 358 with scale -1.
    e.x = _gorsk->x - 58.0f * _gorsk->scaleX;
    e.y = _gorsk->y - 20.0f;
    e.visible = true;
    // The clip does not loop and may be resting at its end or still playing, so it is rewound
    // before it plays.
    e.setCurrentFrame(0);
    e.play();
    _engine.sound().play("fenzoExplode");
}

// Sorts the fighters and the cell by y and brings them to the front of the panel. With Brelm at
// 250, the cell at 255 and Gorsk at 260, they are drawn in that order.
void EndGameFight::rearrangeDepths() {
    // Smaller y further back; on equal y Gorsk is in front of Brelm and the cell in front of
    // both.
    std::vector<DisplayObject*> order{_brelm.get()};
    if (_gorsk->y < _brelm->y) {
        order.insert(order.begin(), _gorsk.get());
    } else {
        order.push_back(_gorsk.get());
    }
    const float cellY = _cell->y;
    const auto behind = std::find_if(order.begin(), order.end(),
                                     [cellY](const DisplayObject* o) { return o->y > cellY; });
    order.insert(behind, _cell.get());
    // Sending them to the end one after another leaves them in list order above the other
    // children; the hit area follows last, so none of them covers it.
    for (DisplayObject* o : order) {
        setChildIndex(o, numChildren());
    }
    setChildIndex(_hitArea.get(), numChildren());
}

// Adds a linear alpha tween without stopping earlier ones, so a caller whose fades may overlap
// calls stopTarget() first. The object is held by plain pointer and must outlive the tween.
void EndGameFight::fade(DisplayObject& object, float to, double seconds, double delaySeconds) {
    DisplayObject* o = &object;
    Tween t;
    t.target = o;
    t.durationMs = seconds * 1000.0;
    t.delayMs = delaySeconds * 1000.0;
    t.ease = Ease::Linear;
    t.properties.push_back(TweenProperty{[o] { return static_cast<double>(o->alpha); },
                                         [o](double v) { o->alpha = static_cast<float>(v); },
                                         static_cast<double>(to)});
    _engine.tweens().add(std::move(t));
}

void EndGameFight::cancelTimers() {
    Timers& timers = _engine.timers();
    // Walks the addresses of the fields, so each id is set to 0 along with its timer.
    for (Timers::Id* id : {&_timer, &_interstitialTimer, &_popupTimer, &_replayTimer}) {
        if (*id != 0) {
            timers.cancel(*id);
            *id = 0;
        }
    }
    for (const Timers::Id id : _hammerTimers) {
        timers.cancel(id);
    }
    _hammerTimers.clear();
}

void EndGameFight::destroy() {
    // The rules report whether this is the first call, so the destructor does nothing more after
    // an explicit destroy().
    if (!_rules.destroy()) {
        return;
    }
    cancelTimers();
    stopSpectator();
    Tweens& tweens = _engine.tweens();
    // Done while the children are still attached, since the list is what finds the tweens that
    // point at them.
    for (std::size_t i = 0; i < numChildren(); ++i) {
        tweens.stopTarget(childAt(i).get());
    }
    // These callbacks refer to the panel or a clip; clearing them keeps a child held elsewhere
    // from calling back after this point.
    _hitArea->touched.removeAll();
    _gorsk->onActionComplete = nullptr;
    for (auto& e : _explosions) {
        e->onComplete = nullptr;
    }
    // The child list and the members both own the children, so both have to let go.
    removeChildren();
    _ground.reset();
    _hitCountBg.reset();
    _cell.reset();
    _hitArea.reset();
    _explosions[0].reset();
    _explosions[1].reset();
    _gorsk.reset();
    _brelm.reset();
    _timeTf.reset();
    _hitCountTf.reset();
    _spectator.reset();
    _bubble1.reset();
    _bubble2.reset();
}

void EndGameFight::dump(nlohmann::json& out) const {
    out["phase"] = phase();
    out["hits"] = _rules.hits();
    out["state"] = FightRules::stateName(_rules.state());
    // The rest reads the children, which no longer exist after destroy(); a destroyed panel
    // reports just the three values above.
    if (_rules.destroyed()) {
        return;
    }
    out["hitCountText"] = _hitCountTf->text();
    out["timerText"] = _timeTf->text();
    out["timerColor"] = _timeTf->color.rgb();
    out["ticks"] = _rules.ticks();
    out["lastPersonHit"] = static_cast<int>(_rules.lastStriker());
    out["layout"] = {{"scale", _scale},   {"W", _screenW},     {"H", _screenH},    {"k", _k},
                     {"frameX", _frameX}, {"frameY", _frameY}, {"B", _frameBottom}};
    out["cell"] = {{"x", _cell->x}, {"y", _cell->y}, {"alpha", _cell->alpha}};
    out["hitArea"] = {{"x", _hitArea->x}, {"y", _hitArea->y}, {"touchable", _hitArea->touchable}};
    // Brelm's pictures face right at scale 1, Gorsk's face left.
    out["brelm"] = {{"x", _brelm->x},
                    {"y", _brelm->y},
                    {"scaleX", _brelm->scaleX},
                    {"facing", _brelm->scaleX > 0.0f ? "right" : "left"},
                    {"acting", _brelm->acting()}};
    out["gorsk"] = {{"x", _gorsk->x},
                    {"y", _gorsk->y},
                    {"scaleX", _gorsk->scaleX},
                    {"facing", _gorsk->scaleX > 0.0f ? "left" : "right"},
                    {"acting", _gorsk->acting()}};
    nlohmann::json explosions = nlohmann::json::array();
    for (const auto& e : _explosions) {
        explosions.push_back(
            {{"x", e->x}, {"y", e->y}, {"visible", e->visible}, {"playing", e->playing()}});
    }
    out["explosions"] = explosions;
    out["spectator"] = {
        {"visible", _spectator->visible},
        {"skin", _spectatorSkin},
        {"x", _spectator->x},
        {"y", _spectator->y},
        {"bobbing", _spectatorTween != 0 && _engine.tweens().running(_spectatorTween)}};
    nlohmann::json bubbles = nlohmann::json::array();
    for (const Image* b : {_bubble1.get(), _bubble2.get()}) {
        bubbles.push_back({{"x", b->x}, {"y", b->y}, {"alpha", b->alpha}});
    }
    out["bubbles"] = bubbles;
    nlohmann::json ground;
    _ground->dump(ground);
    out["ground"] = ground;
    nlohmann::json depth = nlohmann::json::array();
    // Listed from back to front, by the names build() gave.
    for (std::size_t i = 0; i < numChildren(); ++i) {
        depth.push_back(childAt(i)->name);
    }
    out["depthOrder"] = depth;
}

}  // namespace pf
