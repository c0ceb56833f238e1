/*
 * Runs one flight after another on a single set of objects, from the waiting hero through the
 * flight to a hit, and from there to a revive or the end-of-run fight. initialize() builds
 * everything once and ends in startNewGame(), which a replay calls again. The first touch or key
 * launches the hero; from then on update() calls fly() on each frame while _gameStarted holds, and
 * after a hit it steps the hit sequence instead. Touches reach the flight through the hider, the
 * dimming layer, whose listener is added and removed as the phases change. Many callbacks hold a
 * bare pointer to the run, so destroy() has to stop tweens, timers and listeners before the
 * children go.
 */
#include "RunState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/AssetRegistry.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "engine/TweenProps.h"
#include "progress/Missions.h"
#include "progress/UserDataManager.h"
#include "run/CloudScenery.h"
#include "run/Distance.h"
#include "run/EndGameFight.h"
#include "run/Formations.h"
#include "run/HitSequence.h"
#include "run/MissionBanner.h"
#include "run/MusicNoteTrail.h"
#include "run/PlacedFormations.h"
#include "run/RunStrips.h"
#include "run/RunTimers.h"
#include "run/items/Boob.h"
#include "run/items/Cancer.h"
#include "run/items/Character.h"
#include "run/items/Floor.h"
#include "run/items/GroundCancer.h"
#include "run/items/MovingSprite.h"
#include "run/items/RocketCancer.h"

namespace pf {

namespace {

// These sizes shape both the Character and the box that somethingUnderTheScoreBar() measures, so a
// change here moves the bar's test as well.
constexpr float kHeroWidth = 47.0f;
constexpr float kHeroHeight = 41.0f;
// The height of 150 is written out again as the end of the climb in riseAgain(); a revived hero
// starts from the same height as a new one.
constexpr Point kHeroWaiting{-50.0f, 150.0f};
/// The largest offset of the hit's shake, in points either way. The backdrop, the dimming
/// layers and the strips reach this far past the visible screen, so the shake never shows
/// what lies behind the run.
constexpr float kShakeMargin = 5.0f;

}  // namespace

RunState::RunState(std::string stateName, RunTheme theme, RunHost& host)
    : State(std::move(stateName)), _theme(std::move(theme)), _host(host) {}

RunState::~RunState() = default;

std::shared_ptr<Image> RunState::picture(const std::string& frame) {
    auto img = std::make_shared<Image>(&engine().assets().frame(frame));
    img->touchable = false;
    return img;
}

// Scales the run so that 320 units fill the height above the banner, and works out how many units
// then fit across. With 288 points of height the scale is 0.9, and a base width of 480 would show
// about 533 units.
void RunState::layout() {
    SCALE_DIFF = _host.availableHeight() / 320.0f;
    // Written as a negated comparison so that NaN is caught along with zero and negative heights;
    // the infinite case needs its own test. The next step divides by this scale.
    if (!(SCALE_DIFF > 0.0f) || !std::isfinite(SCALE_DIFF)) {
        Log::warning("RUN: no room above the banner; drawing the run at scale 1");
        SCALE_DIFF = 1.0f;
    }
    _visibleWidth = Assets::realBaseWidth / SCALE_DIFF;
    scaleX = scaleY = SCALE_DIFF;
}

void RunState::initialize() {
    AssetRegistry& a = engine().assets();
    _sequence = std::make_unique<RunTimers>(engine().timers(), engine().tweens());
    UserDataManager& record = UserDataManager::getInstance();
    // The comma runs layout() first, so V is read after the visible width has been worked out.
    const float V = (layout(), _visibleWidth);

    _skin = record.selectedSkin.empty() ? "character_normal" : record.selectedSkin;

    _multipliers = UpgradeMultipliers::fromLevels(record.upgradesData);

    Physics& world = enablePhysics(static_cast<float>(_multipliers.gravity));
    world.category("Character");

    layer(0);  // makes the world's container, which the backdrop lies behind
    if (!_theme.backdrop.empty()) {
        _bg = picture(_theme.backdrop);
        _bg->name = "background";
        _bg->x = -kShakeMargin;
        _bg->y = -kShakeMargin;
        _bg->setWidth(V + 2.0f * kShakeMargin);
        _bg->setHeight(320.0f + 2.0f * kShakeMargin);
        addChildAt(_bg, 0);
    }

    _scoreBar.build(*this, a, record.boobsCollected);

    _hero = std::make_shared<Character>(picture(_skin), kHeroWidth, kHeroHeight);
    _hero->setPosition(kHeroWaiting);
    // Both handlers capture the bare run; destroy() removes them again.
    _hero->boobCollected.add([this](PhysicsObject& o) { onBoobCollected(o); });
    _hero->cancerHit.add([this](PhysicsObject& o) { onCancerHit(o); });
    add(_hero);

    _scenery = makeScenery(RunStrips::piecesFor(V, kShakeMargin));
    // The strips come before the formations, which take the floor strip and the free band between
    // floor and ceiling from them.
    _strips = std::make_unique<RunStrips>(*this, _theme);
    _strips->build(V, kShakeMargin);
    const float band =
        static_cast<float>(std::max(Formations::BOOB_SIZE, Formations::CANCER_SIZE)) / 2.0f;
    _formations = std::make_unique<PlacedFormations>(*this, _theme, *_sequence, _strips->floor());
    // The band is drawn in by half a strip and half the larger of orb and hazard. Rounding goes
    // inwards on both sides: an upper edge of 32.3 becomes 33 and a lower edge of 287.7 becomes
    // 287, so whole-number positions stay inside the true band.
    _formations->setBand(static_cast<std::int32_t>(std::ceil(
                             _strips->ceiling().y + RunStrips::STRIP_HEIGHT / 2.0f + band)),
                         static_cast<std::int32_t>(std::floor(
                             _strips->floor().y - RunStrips::STRIP_HEIGHT / 2.0f - band)));

    _notes = std::make_unique<MusicNoteTrail>(*this, a);

    camera.setTarget(_hero.get());
    camera.bounds = Rect{0.0f, 0.0f, 999999.0f, Assets::realBaseHeight};
    camera.setViewport(V);
    camera.targetPosition = Point{V / 4.0f, 320.0f};
    camera.easing = 1.0f / 6.0f;

    _pauseBtn = std::make_shared<Button>(&a.frame("pauseBtn"), &a.frame("pauseBtnDown"));
    _pauseBtn->name = "pauseBtn";
    // Starts clear; startNewGame() fades it in.
    _pauseBtn->alpha = 0.0f;
    _pauseBtn->x = roundHalfUp(V - _pauseBtn->width() - 10.0f);
    _pauseBtn->y = roundHalfUp(320.0f - _pauseBtn->height() - 10.0f);
    _pauseBtn->triggered.add([this] {
        engine().sound().play("btnClick");
        pauseIfRunning();
    });
    addChild(_pauseBtn);

    // Besides dimming the run, this quad is the surface that takes the flight's touches. During a
    // flight it is faded to alpha 0 but stays visible and touchable, so hiding it outright would
    // not be the same thing.
    _hider = std::make_shared<Quad>(V + 2.0f * kShakeMargin, 320.0f + 2.0f * kShakeMargin,
                                    Color::hex(kHiderColor));
    _hider->x = _hider->y = -kShakeMargin;
    _hider->name = "hider";
    _hider->touchable = false;
    addChild(_hider);

    buildOverlays();
    // The fight panel is made with the run and shown only at the end of a flight.
    _endGameFight = std::make_shared<EndGameFight>(
        engine(), _host,
        FightActions{[this] { goBackToHome(); }, [this] { hideGameState(); },
                     [this] { startNewGame(); }});
    _missionBanner = std::make_shared<MissionBanner>(engine());
    // The fight counts as going on while its panel is a child of this run; the same test serves
    // startNewGame() and enterPressed().
    _missionBanner->setInFight([this] { return _endGameFight && _endGameFight->parent() == this; });
    // Comes last because startNewGame() uses the formations, strips, scenery, notes, hit sequence
    // and overlays without testing that they exist.
    startNewGame();
}

void RunState::showEndGameFight() {
    if (!_endGameFight) {
        return;
    }
    addChild(_endGameFight);  // on top of everything of the run
    _endGameFight->alpha = 0.0f;
    // The panel gets this run's figures while it is still clear, and its start() is called only
    // when the fade has ended, 0.3 seconds later. updateDistanceTf() returns the metres it has
    // just put on the score bar, so the two agree.
    _endGameFight->reset(_score.thisGame(), updateDistanceTf(), theme().fightTimerColor);
    EndGameFight* fight = _endGameFight.get();
    fade(*_endGameFight, 1.0, 0.3, 0.0, [fight] { fight->start(); });
}

void RunState::buildOverlays() {
    AssetRegistry& a = engine().assets();
    const float V = _visibleWidth;
    // Only made here; startNewGame() puts it on the run through bringToTop().
    _tapToFly = std::make_shared<MovieClip>(a.animation("tapToFly"), 3.0);
    _tapToFly->name = "tapToFly";
    _tapToFly->loop = true;
    _tapToFly->touchable = false;
    _tapToFly->x = roundHalfUp(V / 2.0f - 20.0f);
    _tapToFly->y = roundHalfUp(160.0f - _tapToFly->height() / 2.0f);

    HitSequence::Run& self = *this;
    _hit = std::make_unique<HitSequence>(engine(), *_sequence, self);
    _hit->build(V, kShakeMargin);
}

// Called at each new run once the hider has dimmed. The orb is put exactly on the waiting hero and
// the floor piece 240 units to the left of it, both at the hero's height.
void RunState::makeWarmUpObjects() {
    const Point h{_hero->x, _hero->y};
    _initContactFloor =
        std::make_shared<Floor>("initContactFloor", h.x - 240.0f, h.y, RunStrips::STRIP_WIDTH,
                                RunStrips::STRIP_HEIGHT, picture("pinksOfSky_topCloud1"));
    _initContactFloor->group = 8;
    add(_initContactFloor);
    _initBoob = std::make_shared<Boob>("init_boob", static_cast<float>(Formations::BOOB_SIZE),
                                       picture("blue tit bigger"));
    _initBoob->setPosition(h);
    _initBoob->group = 7;
    add(_initBoob);
}

// Replaces whatever tween the object already has, so two calls in a row on one object do not
// queue: the second takes over. The tween keeps a bare pointer, so the object must outlive it or
// have its tweens stopped first, as destroy() does. Times come in seconds and are handed on in
// milliseconds.
void RunState::fade(DisplayObject& o, double to, double seconds, double delaySeconds,
                    std::function<void()> done) {
    engine().tweens().stopTarget(&o);
    Tween t;
    t.target = &o;
    t.durationMs = seconds * 1000.0;
    t.delayMs = delaySeconds * 1000.0;
    DisplayObject* p = &o;
    t.properties.push_back(TweenProperty{[p] { return static_cast<double>(p->alpha); },
                                         [p](double v) { p->alpha = static_cast<float>(v); }, to});
    t.onComplete = std::move(done);
    engine().tweens().add(std::move(t));
}

void RunState::bringToTop(DisplayObject& o) {
    // A child that is already here only changes its place in the order. Anything else is added
    // through shared_from_this(), so the object must be owned by a shared_ptr.
    if (o.parent() == this) {
        setChildIndex(&o, numChildren() - 1);
    } else {
        addChild(o.shared_from_this());
    }
}

// Serves the first run and each replay, so it has to undo whatever a flight, a hit or a fight
// changed. The order matters: the hero goes back to its waiting place before the camera is reset
// to it, and strips and scenery are placed after the camera is back at its start.
void RunState::startNewGame() {
    _score.reset();
    if (_endGameFight && _endGameFight->parent() == this) {
        // The panel's fade ends in start(), so it is stopped along with taking the panel off the
        // run.
        engine().tweens().stopTarget(_endGameFight.get());
        removeChild(_endGameFight.get());
    }

    _framesCountToAddMusicNote = 0;
    _heroSpeedFramesNr = 0;
    _frameCounter = 0;
    // Set before the formations are reset, since they are given this speed.
    _heroSpeed = static_cast<std::int32_t>(HERO_INIT_SPEED);
    _gameStarted = false;
    _screenTouching = false;
    _keyHolding = false;
    _targetHeroRotation = 0.0;

    _formations->resetForNewRun(_heroSpeed);

    // What a hit may have left behind.
    _hit->reset();
    engine().tweens().stopTarget(_hero.get());
    x = 0.0f;
    y = 0.0f;
    _strips->setFlying();

    _scenery->release();

    _hero->setPosition(kHeroWaiting);
    _hero->setActiveState();
    if (b2Body* b = _hero->body()) {
        // A kinematic body ignores gravity, so with no velocity the hero hangs still at its
        // waiting place. The launch turns it dynamic again.
        Physics::setType(b, BodyType::Kinematic);
        Physics::setVelocity(b, {});
        b->SetTransform(b->GetPosition(), 0.0f);
        b->SetAngularVelocity(0.0f);
    }
    _hero->pictureRotation = 0.0f;
    _hero->reset();

    // A hit leaves the camera without a target, so it gets the hero back before the reset.
    camera.setTarget(_hero.get());
    camera.reset();

    _strips->placeForNewRun();

    _notes->clear();
    _scoreBar.showDistance(0.0);
    refreshBoobsText();

    _scenery->placeFirst(_visibleWidth);

    // Both are null on the very first run. They are made together, so one test covers the pair;
    // from the second run on, the earlier pair is moved 1000 units behind the hero.
    if (_initContactFloor) {
        _initContactFloor->setPosition({_hero->x - 1000.0f, _initContactFloor->y});
        _initBoob->setPosition({_hero->x - 1000.0f, _initBoob->y});
    }

    // The way to the fight fades this picture to nothing, so a replay has to show it again.
    _hero->picture().alpha = 1.0f;
    _hero->reset();

    // Show the run; the hider takes touches once it has dimmed.
    if (_hiderListening) {
        // Until the hider has dimmed again, no touch may launch the hero. The flag tells whether
        // the listener is in place, which keeps it from being added twice.
        _hider->touched.remove(_hiderListener);
        _hiderListening = false;
    }
    _hider->touchable = false;
    _hider->visible = true;
    fade(*_pauseBtn, 1.0, 0.35, 0.0, nullptr);
    // The first run waits 0.4 s behind the hider; a replay's hider has just faded to full,
    // so the new run fades in at once instead of holding a solid screen.
    const double revealDelay = _replaying ? 0.0 : 0.4;
    _replaying = true;
    // Touches count from the end of this fade: 0.65 seconds after the start of a first run, 0.25
    // seconds after the start of a replay.
    fade(*_hider, 0.7, 0.25, revealDelay, [this] {
        makeWarmUpObjects();
        _hider->touchable = true;
        if (!_hiderListening) {
            _hiderListener = _hider->touched.add([this](const Touch& t) { onHiderTouch(t); });
            _hiderListening = true;
        }
    });
    _tapToFly->alpha = 0.0f;
    // Put above the hider, where it is seen undimmed. It takes no touches itself.
    bringToTop(*_tapToFly);
    _tapToFly->play();
    fade(*_tapToFly, 1.0, 0.25, 0.6, nullptr);
}

void RunState::creditMission(Mission mission, double amount) {
    Missions::creditMission(mission, amount);
    // onBoobCollected() relies on this refresh too: it raises the balance and leaves the showing
    // to this call.
    refreshBoobsText();  // a completed stage pays its reward into the balance
}

void RunState::handOverOrbs() {
    // The score keeps nothing back, so a second call adds zero. With 12 orbs at a hit, 12 are
    // credited; if the revived hero collects 3 more, the next call credits just those 3.
    UserDataManager::getInstance().updateDailyBoobsGain(_score.handOver());
}

void RunState::refreshBoobsText() {
    _scoreBar.showBalance(UserDataManager::getInstance().boobsCollected);
}

void RunState::startFlySound() {
    SoundManager& s = engine().sound();
    if (!s.isPlaying("flySound")) {
        s.setVolume("flySound", 0.9f);
        s.play("flySound");
    } else {
        // A release lets the sound fade for 400 ms. A new press within that time cancels the fade
        // and restores the volume, so the sound is not started a second time.
        s.stopFade("flySound");
        s.setVolume("flySound", 0.9f);
    }
}

// The key and the finger are kept as two separate holds, and fly() lifts while either is on. A
// repeated report of the same state does nothing.
void RunState::keyHold(bool down) {
    if (down == _keyHolding) {
        return;
    }
    // A release is handled before the tests for pause and hit, so letting go during a pause still
    // ends the hold.
    if (!down) {
        _keyHolding = false;
        if (!_screenTouching) {
            engine().sound().fadeOut("flySound", 400.0);
        }
        return;
    }
    // Where a finger on the run would do something: until the hit, and not while paused.
    if (!_hiderListening || (!engine().playing() && _gameStarted)) {
        return;
    }
    if (_gameStarted) {
        startFlySound();
        _keyHolding = true;
    } else if (!_hit->running()) {
        // A run paused before its launch gets here as well, since the pause test above asks for a
        // started flight; the launch then sets the engine playing.
        launchFromFirstTouch();
        _screenTouching = false;  // the key, not a finger, goes on lifting
        _keyHolding = true;
    }
}

void RunState::enterPressed() {
    if (_endGameFight && _endGameFight->parent() == this) {
        _endGameFight->tapCell();
    }
}

void RunState::onHiderTouch(const Touch& t) {
    switch (t.phase) {
        case TouchPhase::Began:
            // In flight a touch lifts; before it, the touch launches. While the steps after a hit
            // are running it does neither.
            if (_gameStarted) {
                startFlySound();
                _screenTouching = true;
            } else if (!_hit->running()) {
                launchFromFirstTouch();
            }
            break;
        case TouchPhase::Moved:
            // A move does not steer. Frame and finger are noted just for the Ended case, which
            // compares them with its own: if finger 2 moved in the frame in which finger 1 is
            // raised, the lift goes on.
            _lastMoveFrame = engine().frame();
            _lastMoveFinger = t.id;
            break;
        case TouchPhase::Ended:
            if (_lastMoveFrame == engine().frame() && _lastMoveFinger != t.id) {
                break;  // another finger moved in the same event: the lift goes on
            }
            _screenTouching = false;
            // The sound stays on while the key still lifts.
            if (!_keyHolding) {
                engine().sound().fadeOut("flySound", 400.0);
            }
            break;
    }
}

// The start of a new run's flight, by finger or by key. keyHold() clears the touch flag set here,
// because no finger is down in that case.
void RunState::launchFromFirstTouch() {
    engine().tweens().stopTarget(_tapToFly.get());
    _tapToFly->removeFromParent();
    fade(*_hider, 0.0, 0.2, 0.0, nullptr);
    engine().sound().play("launchCharacter");
    if (b2Body* b = _hero->body()) {
        Physics::setType(b, BodyType::Dynamic);
        Physics::setVelocity(b, {static_cast<float>(_heroSpeed), -100.0f});
    }
    // Noted at once, so that a hit before the first fly() still finds a direction for the tumble.
    _flightVy = -100.0f;
    _gameStarted = true;
    // A run paused before its first touch is set going by that touch, which goes on lifting
    // until it ends: the change of the playing flag keeps it.
    engine().setPlaying(true, false);
    bringToTop(*_pauseBtn);
    _screenTouching = true;
    creditMission(Mission::PlayGames, 1.0);  // one more game played, on its first launch
}

// Sends a revived hero off again, once the climb in riseAgain() is over. It keeps the speed
// reached before the hit, leaves faster upwards than a first launch (150 against 100) and counts
// no new game. The hit cleared both holds, so a finger that has stayed down does not lift until it
// touches again.
void RunState::launchHero() {
    engine().sound().play("launchCharacter");
    if (b2Body* b = _hero->body()) {
        Physics::setType(b, BodyType::Dynamic);
        Physics::setVelocity(b, {static_cast<float>(_heroSpeed), -150.0f});
    }
    _flightVy = -150.0f;
    _hero->reset();
    _gameStarted = true;
    _hit->relaunched();
    // The hit took the listener away; without it the revived hero could not be steered.
    if (!_hiderListening) {
        _hiderListener = _hider->touched.add([this](const Touch& t) { onHiderTouch(t); });
        _hiderListening = true;
    }
    _hider->touchable = true;
    bringToTop(*_pauseBtn);
}

void RunState::resumeGame() {
    engine().setPlaying(true);
    bringToTop(*_pauseBtn);
}

// The notes, strips and scenery are updated in each phase, with the camera's left edge. After them
// either the flight or the hit sequence gets its step; a hero that still waits gets neither.
void RunState::update(double seconds) {
    State::update(seconds);
    _notes->update(cameraLeft());
    _strips->recycle(cameraLeft(), kShakeMargin);
    _scenery->follow(cameraLeft(), kShakeMargin);
    if (_gameStarted) {
        fly();
    } else if (_hit->running()) {
        _hit->step();
        _hero->slowTheTumble();
    }
    _scoreBar.update(somethingUnderTheScoreBar());
}

bool RunState::somethingUnderTheScoreBar() const {
    // The bar's box is worked out only once something comes near it: most frames nothing
    // does, and the walk up its parents is the dearest part of the test.
    std::optional<Rect> box;
    const auto bar = [&]() -> const Rect& {
        if (!box) {
            box = _scoreBar.box();
        }
        return *box;
    };
    auto under = [&bar](const DisplayObject* o) {
        // Anything hidden, off the run or almost clear counts as not being there, so a rocket that
        // is fading out stops mattering before it is gone.
        if (o == nullptr || !o->visible || o->alpha <= 0.05f || o->parent() == nullptr) {
            return false;
        }
        return !bar().intersected(o->globalTransform().applyBounds(o->localBounds())).empty();
    };
    // The bar is about 31 points high, a little more in world units when a banner shrinks
    // the world: what lies lower than this in the world is not measured at all.
    constexpr float kNearTheBar = 60.0f;
    // The hero only when a quarter of its body is hidden: one that grazes the bar leaves it
    // be. Its body's box in the world is taken to the stage through its layer's transform.
    if (const DisplayObject* hero = _hero->view.get();
        hero != nullptr && hero->visible && hero->parent() != nullptr &&
        _hero->y - 0.5f * kHeroHeight < kNearTheBar) {
        const Rect body{_hero->x - 0.5f * kHeroWidth, _hero->y - 0.5f * kHeroHeight, kHeroWidth,
                        kHeroHeight};
        const Rect seen = hero->parent()->globalTransform().applyBounds(body);
        const Rect hidden = bar().intersected(seen);
        // Both areas are measured on the stage, so the world's scale cancels out. The body covers
        // 47 by 41, or 1927 square units, of which about 482 must be hidden: some 10 units of its
        // height if the bar spans its whole width. Rockets and their lines need only touch the
        // bar.
        if (!hidden.empty() && hidden.w * hidden.h >= 0.25f * seen.w * seen.h) {
            return true;
        }
    }
    for (const RocketRecord& r : _formations->salvos().records()) {
        if (r.line->y >= kNearTheBar) {  // the line's top; the rocket lies inside its band
            continue;
        }
        if (under(r.rocket->view.get()) || under(r.line->view.get())) {
            return true;
        }
    }
    return false;
}

void RunState::setHeroSpeed(std::int32_t speed) {
    _heroSpeed = speed;
    // Outside a flight only the number is stored, and a launch then uses it. In flight the body
    // gets it at once and keeps its vertical speed.
    if (b2Body* b = _hero->body(); b != nullptr && _gameStarted) {
        Physics::setVelocity(b, {static_cast<float>(speed), Physics::velocity(b).y});
    }
}

// One frame of flight: speed, lift, the cycle of placing and removing, the notes and the hero's
// tilt. It works on a copy of the velocity and writes it back once, after the lift.
void RunState::fly() {
    b2Body* body = _hero->body();
    if (body == nullptr) {
        return;
    }
    Point v = Physics::velocity(body);
    // The hero gains 1 unit of speed every 20 frames, so 200 frames add 10. The horizontal
    // velocity is written only on those frames.
    if (++_heroSpeedFramesNr >= 20) {
        _heroSpeedFramesNr = 0;
        ++_heroSpeed;
        v.x = static_cast<float>(_heroSpeed);
    }
    // Only a hero that has turned is set straight: a transform set anew makes Box2D file the
    // body again in its broad phase.
    if (body->GetAngle() != 0.0f) {
        body->SetTransform(body->GetPosition(), 0.0f);
    }
    body->SetAngularVelocity(0.0f);
    if (_screenTouching || _keyHolding) {
        // Negative is up. A falling hero is pushed harder, so that it turns round quickly: with
        // both multipliers at 1 and gravity left aside, a fall of 100 goes to 40, then -20, then
        // -45.
        if (v.y > 0.0f) {
            v.y -= static_cast<float>(60.0 * _multipliers.lift1);
        } else {
            v.y -= static_cast<float>(25.0 * _multipliers.lift2);
        }
        ++_framesCountToAddMusicNote;
    } else {
        // Held at 4 while nothing lifts, so the first lifting frame reaches 5 and emits a note at
        // once; while the lift goes on, another follows every fifth frame.
        _framesCountToAddMusicNote = 4;
    }
    Physics::setVelocity(body, v);
    // Kept for onCancerHit(), which picks the direction of the tumble by it.
    _flightVy = v.y;

    ++_frameCounter;
    runCycle();
    _formations->salvos().launchNearby(rightEdge(), _heroSpeed, _visibleWidth);

    if (_framesCountToAddMusicNote >= 5) {
        _framesCountToAddMusicNote = 0;
        _notes->emit({_hero->x, _hero->y}, _hero->velocity().x, engine().random());
    }

    const double vy = v.y;
    // The tilt follows the vertical speed and is full at 700. Climbing at 350 gives half of
    // MAX_HERO_ROTATION, and a fall never gets beyond two thirds of it.
    if (vy < 0.0) {
        _targetHeroRotation = std::max(-MAX_HERO_ROTATION, MAX_HERO_ROTATION * vy / 700.0);
    } else {
        _targetHeroRotation =
            std::min(MAX_HERO_ROTATION / 1.5, MAX_HERO_ROTATION / 1.5 * vy / 700.0);
    }
    // Goes a tenth of the remaining way each frame: towards 30 from 0 it reaches 3, then 5.7. Only
    // the picture tilts; the body's angle is held at zero above.
    _hero->pictureRotation +=
        static_cast<float>((_targetHeroRotation - _hero->pictureRotation) / 10.0);
}

// Spreads the costlier work over a 40-frame cycle, so that removing orbs, removing hazards and
// adding formations fall on different frames. The distance is refreshed every tenth frame.
void RunState::runCycle() {
    switch (_frameCounter) {
        case 10:
            updateDistanceTf();
            _formations->removePastBoobs(cameraLeft());
            break;
        case 20:
            updateDistanceTf();
            _formations->removePastHazards(cameraLeft());
            break;
        case 30:
            _formations->checkToAdd(rightEdge(), _heroSpeed);
            updateDistanceTf();
            break;
        case 35:
            sceneryFrame(35);
            break;
        case 40:
            updateDistanceTf();
            sceneryFrame(40);
            // Without this the counter would run past 40 and no case would match again.
            _frameCounter = 0;
            break;
        default:
            break;
    }
}

std::unique_ptr<RunScenery> RunState::makeScenery(std::size_t stripPieces) {
    (void)stripPieces;
    return std::make_unique<CloudScenery>(*this, _theme.cloud);
}

void RunState::sceneryFrame(int frame) {
    _scenery->cycleFrame(frame, cameraLeft(), cameraLeft() + _visibleWidth);
}

// Shows the distance and returns the same value, so the pause panel, the fight and the leaderboard
// get what the bar shows.
double RunState::updateDistanceTf() {
    const double m = Distance::metres(_hero->x);
    _scoreBar.showDistance(m);
    return m;
}

void RunState::pauseIfRunning() {
    if (_leaving) {
        return;  // fading to the home screen: nothing of this run may be shown again
    }
    if (!_gameStarted && _hit->running()) {
        // After a hit the steps, the heart and the way to the fight run on; no popup is
        // shown then, and a stopped frame update would freeze the tumbling hero.
        return;
    }
    engine().setPlaying(false);
    // A run that still waits for its first touch is stopped without a panel; the launch sets it
    // going.
    if (_gameStarted) {
        showPausePopup(updateDistanceTf());
    }
}

void RunState::showPausePopup(double metres) {
    // The panel outlives the run and keeps these until its next showing: each one checks
    // that this run still exists and is not being left.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    auto live = [this, self]() -> RunState* {
        const auto alive = self.lock();
        // Two tests are needed: the object may be gone, or destroy() may have run while something
        // still holds it.
        return alive && !_destroyed ? this : nullptr;
    };
    _host.showPausePanel(_score.thisGame(), metres,
                         {[live] {
                              if (RunState* run = live()) {
                                  run->handOverOrbs();
                              }
                          },
                          [live] {
                              if (RunState* run = live()) {
                                  run->goBackToHome();
                              }
                          },
                          [live] {
                              // goBackToHome() tests _leaving itself, but resumeGame() does not,
                              // so the test is made here. Otherwise a run already on its way home
                              // could be set going again.
                              if (RunState* run = live(); run != nullptr && !run->_leaving) {
                                  run->resumeGame();
                              }
                          }});
}

// Covers the fight too, as its panel is a child of this run. startNewGame() counts on the hider
// being full after this when it reveals a replay without delay.
void RunState::hideGameState() {
    bringToTop(*_hider);
    _hider->visible = true;
    _hider->alpha = 0.0f;
    fade(*_hider, 1.0, 0.35, 0.0, nullptr);
}

void RunState::goBackToHome() {
    if (_leaving) {
        return;
    }
    // Nothing in the run clears this again. It keeps a second press from starting another fade and
    // the run from being paused or resumed meanwhile; the host is called 0.6 seconds later, after
    // 0.3 of waiting and 0.3 of fading.
    _leaving = true;
    bringToTop(*_hider);
    _hider->visible = true;
    _hider->alpha = 0.0f;
    fade(*_hider, 1.0, 0.3, 0.3, [this] { _host.goHome(); });
}

// The world stays 320 units high at any scale, so only widths and horizontal places are worked out
// anew.
void RunState::rescale() {
    layout();
    const float V = _visibleWidth;
    _pauseBtn->x = roundHalfUp(V - _pauseBtn->width() - 10.0f);
    if (_bg) {
        _bg->setWidth(V + 2.0f * kShakeMargin);
    }
    _hider->w = V + 2.0f * kShakeMargin;
    _hit->rescale(V, kShakeMargin);
    _tapToFly->x = roundHalfUp(V / 2.0f - 20.0f);
}

void RunState::showMissionCompleted(int mission) {
    if (!_missionBanner) {
        return;
    }
    if (_missionBanner->parent() != this) {
        addChild(_missionBanner);
    }
    _missionBanner->show(mission, visibleWidth());
}

void RunState::boobDeadAnimCompleted(Boob& boob) {
    _formations->boobGone(boob);
}

void RunState::destroy() {
    // Set first, so that buttons of a pause panel that is still up find the run gone.
    _destroyed = true;
    if (_missionBanner) {
        _missionBanner->cancel();
    }
    if (_endGameFight) {
        engine().tweens().stopTarget(_endGameFight.get());
        _endGameFight->destroy();
        _endGameFight->removeFromParent();
    }
    Tweens& tw = engine().tweens();
    for (DisplayObject* o :
         {static_cast<DisplayObject*>(_hider.get()), static_cast<DisplayObject*>(_pauseBtn.get()),
          static_cast<DisplayObject*>(_tapToFly.get())}) {
        if (o != nullptr) {
            tw.stopTarget(o);
        }
    }
    if (_pauseBtn) {
        _pauseBtn->triggered.removeAll();
    }
    if (_hider) {
        _hider->touched.removeAll();
        _hiderListening = false;
    }
    if (_hit) {
        _hit->destroy();
    }
    if (_sequence) {
        // The climb after a revive is run by the sequence and ends in launchHero(), so it must not
        // outlast the run.
        _sequence->cancelAll();
    }
    if (_formations) {
        _formations->detach();
    }
    if (_hero) {
        tw.stopTarget(_hero.get());
        // The picture is faded as a target of its own, so stopping the hero's tweens does not
        // cover it.
        tw.stopTarget(&_hero->picture());
    }
    if (_hero) {
        _hero->boobCollected.removeAll();
        _hero->cancerHit.removeAll();
    }
    removeChildren();
}

// "waiting" includes a run paused before its launch, and "gameOver" lasts from the hit until the
// sequence turns towards the fight or the hero is launched again.
const char* RunState::phase() const {
    if (_gameStarted) {
        return engine().playing() ? "flying" : "paused";
    }
    if (!_hit->running()) {
        return "waiting";
    }
    return _hit->towardsTheFight() ? "fight" : "gameOver";
}

void RunState::placeFormation(const FormationPlan& plan) {
    _formations->place(plan);
}

void RunState::addRocketFormation(double R) {
    _formations->addRockets(R, _heroSpeed);
}

void RunState::holdFormations(bool hold) {
    _formations->hold(hold);
}

std::int32_t RunState::nextFormationX() const {
    return _formations->nextFormationX();
}

std::size_t RunState::pooledObjects() const {
    return _formations->pooledObjects();
}

const std::vector<RocketRecord>& RunState::rockets() const {
    return _formations->salvos().records();
}

// ---------------------------------------------------------------------------------------
// Contacts and scoring. Both handlers run just after the physics step that made the contact:
// what they change of velocities acts from the next step on.

void RunState::onBoobCollected(PhysicsObject& orb) {
    auto* b = dynamic_cast<Boob*>(&orb);
    // An orb goes on existing while its dispose animation plays, so the flag makes sure that it is
    // counted once.
    if (b == nullptr || b->collected) {
        return;
    }
    b->collected = true;
    // Too long for the string's own buffer: made once, not at every orb.
    static const std::string kCollected = "boobCollectedSound";
    engine().sound().play(kCollected);
    b->showDisposeAnim();
    UserDataManager& record = UserDataManager::getInstance();
    const double gain = _multipliers.boobsGain;
    _score.collect(gain);
    // The balance grows at once, while today's count waits for handOverOrbs().
    record.boobsCollected += gain;
    creditMission(Mission::CollectOrbs, gain);
}

void RunState::onCancerHit(PhysicsObject& hazard) {
    SoundManager& s = engine().sound();
    s.play("cancerHit");
    // Done at the hit, whatever follows it, so the orbs are credited whether the hero is revived
    // or not.
    handOverOrbs();
    if (auto* rocket = dynamic_cast<RocketCancer*>(&hazard)) {
        _formations->salvos().explode(*rocket);
    }
    // Up or down as the hero flew into the step of the hit: after the step a hero pressed
    // against the ceiling or the floor has lost its vertical speed.
    _hero->startTumble(_flightVy < 0.0f);
    // From the next update on, fly() is no longer called and the hit sequence is stepped instead.
    _gameStarted = false;
    if (_hiderListening) {
        _hider->touched.remove(_hiderListener);
        _hiderListening = false;
    }
    if (s.isPlaying("flySound")) {
        s.fadeOut("flySound", 300.0);
    }
    _screenTouching = false;
    _keyHolding = false;
    _hit->start();
    // The view stays where the hit happened while the hero tumbles; riseAgain() or startNewGame()
    // gives the camera its target back.
    camera.setTarget(nullptr);
}

// ---------------------------------------------------------------------------------------
// After a hit: the shake, the dimming, the heart, the revive and the way to the fight.

void RunState::shakeTo(float dx, float dy) {
    x = dx;
    y = dy;
}

void RunState::heroDown(std::function<void()> dimmed) {
    _hero->setKilledState();
    _strips->setKilled();
    bringToTop(*_hider);
    _hider->visible = true;
    fade(*_hider, 0.8, 0.4, 0.0, std::move(dimmed));
}

// Lifts the fallen hero back to the waiting height within a second and launches it from there. The
// hazards around it are cleared first, so that it does not fly straight into the next hit.
void RunState::riseAgain() {
    refreshBoobsText();
    fade(*_hider, 0.0, 0.35, 0.0, nullptr);
    camera.setTarget(_hero.get());
    _hero->setActiveState();
    if (b2Body* b = _hero->body()) {
        // Kinematic during the climb, so that gravity does not work against the tween.
        Physics::setType(b, BodyType::Kinematic);
        Physics::setVelocity(b, {});
        b->SetAngularVelocity(0.0f);
    }
    clearHazards(0.5);
    Character* hero = _hero.get();
    // Height and turn change together while x stays as it is, so the hero rises straight up. The
    // angle goes to the object and the body alike to keep the two in step.
    _sequence->tweenTo(hero,
                       {TweenProperty{[hero] { return static_cast<double>(hero->y); },
                                      [hero](double v) {
                                          hero->setPosition({hero->x, static_cast<float>(v)});
                                      },
                                      150.0},
                        TweenProperty{[hero] { return static_cast<double>(hero->rotation); },
                                      [hero](double v) {
                                          hero->rotation = static_cast<float>(v);
                                          if (b2Body* b = hero->body()) {
                                              b->SetTransform(b->GetPosition(),
                                                              static_cast<float>(v));
                                          }
                                      },
                                      0.0}},
                       1.0, Ease::Linear, [this] { launchHero(); });
    creditMission(Mission::BuyHearts, 1.0);
}

void RunState::clearHazards(double fadeSeconds) {
    const double L = cameraLeft();
    // The limit is the farther of two points. With the left edge at 1000 and 500 units in view, a
    // hero at 1125 gives 1750 from the view and 1675 from itself, so 1750 is used; a hero at 1300
    // gives 1850.
    _formations->clearHazards(
        std::max(L + _visibleWidth + 250.0, static_cast<double>(_hero->x) + 550.0), fadeSeconds);
}

// Everything fades within the same 0.35 seconds, and the end of the hider's fade brings up the
// fight, by then over an emptied scene.
void RunState::leaveForTheFight() {
    clearHazards(0.35);
    _formations->clearBoobs(cameraLeft() + _visibleWidth + 100.0);
    fade(_hero->picture(), 0.0, 0.35, 0.0, nullptr);
    fade(*_pauseBtn, 0.0, 0.35, 0.0, nullptr);
    fade(*_hider, 0.0, 0.35, 0.0, [this] { showEndGameFight(); });
    const double metres = updateDistanceTf();
    // Sent in hundredths of a metre: 123.45 metres become 12345.
    _host.submitScore(metres * 100.0, RunHost::Leaderboard::Distance);
}

}  // namespace pf
