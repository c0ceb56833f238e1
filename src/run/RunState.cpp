#include "RunState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Assets.h"
#include "app/Main.h"
#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "progress/UserDataManager.h"
#include "run/Distance.h"
#include "run/MusicNoteTrail.h"
#include "run/items/Boob.h"
#include "run/items/Character.h"
#include "run/items/Cloud.h"
#include "run/items/Floor.h"
#include "ui/GamePausedPopup.h"

namespace pf {

namespace {

constexpr float kStripWidth = 480.0f;
constexpr float kStripHeight = 10.0f;
constexpr float kHeroWidth = 47.0f;
constexpr float kHeroHeight = 41.0f;
constexpr Point kHeroWaiting{-50.0f, 150.0f};

float roundHalfUp(float v) {
    return std::floor(v + 0.5f);
}

std::string wholeOrbs(double balance) {
    if (!std::isfinite(balance)) {
        balance = 0.0;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", std::floor(balance));
    return buf;
}

}  // namespace

RunState::RunState(std::string stateName, RunTheme theme)
    : State(std::move(stateName)), theme_(std::move(theme)) {}

RunState::~RunState() = default;

std::shared_ptr<Image> RunState::picture(const std::string& frame) {
    auto img = std::make_shared<Image>(&engine().assets().frame(frame));
    img->touchable = false;
    return img;
}

void RunState::layout() {
    const Main* main = Main::instance();
    const float banner = main != nullptr ? static_cast<float>(main->bannerHeight) : 0.0f;
    SCALE_DIFF = (Assets::realBaseHeight - banner) / 320.0f;
    if (!(SCALE_DIFF > 0.0f) || !std::isfinite(SCALE_DIFF)) {
        Log::warning("RUN: no room above the banner; drawing the run at scale 1");
        SCALE_DIFF = 1.0f;
    }
    _visibleWidth = Assets::realBaseWidth / SCALE_DIFF;
    scaleX = scaleY = SCALE_DIFF;
}

void RunState::initialize() {
    AssetRegistry& a = engine().assets();
    UserDataManager& record = UserDataManager::getInstance();
    const float V = (layout(), _visibleWidth);
    _cloudMaxYPos = 320;

    _skin = record.selectedSkin.empty() ? "character_normal" : record.selectedSkin;

    _multipliers = UpgradeMultipliers::fromLevels(record.upgradesData);
    _boobsGainMultiplier = _multipliers.boobsGain;
    _liftMultiplier1 = _multipliers.lift1;
    _liftMultiplier2 = _multipliers.lift2;

    Physics& world = enablePhysics(static_cast<float>(_multipliers.gravity));
    world.category("Character");

    _bg = picture(theme_.backdrop);
    _bg->name = "background";
    _bg->setWidth(V);
    _bg->setHeight(320.0f);
    layer(0);  // makes the world's container, which the backdrop lies behind
    addChildAt(_bg, 0);

    buildScoreBar();

    _hero = std::make_shared<Character>(picture(_skin), kHeroWidth, kHeroHeight);
    _hero->setPosition(kHeroWaiting);
    _hero->boobCollected.add([this](PhysicsObject& o) { onBoobCollected(o); });
    _hero->cancerHit.add([this](PhysicsObject& o) { onCancerHit(o); });
    add(_hero);

    buildStrips();
    const float band = static_cast<float>(std::max(BOOB_SIZE, CANCER_SIZE)) / 2.0f;
    _boobMinYPos =
        static_cast<std::int32_t>(std::ceil(_ceilings.front()->y + kStripHeight / 2.0f + band));
    _boobMaxYPos =
        static_cast<std::int32_t>(std::floor(_floors.front()->y - kStripHeight / 2.0f - band));

    _boobs.clear();
    _cloudPool = std::make_unique<ObjectPool<Cloud>>(
        [this] { return std::make_shared<Cloud>(picture(theme_.cloud)); }, 5);
    _clouds.clear();
    _notes = std::make_unique<MusicNoteTrail>(*this, a);

    camera.setTarget(_hero.get());
    camera.bounds = Rect{0.0f, 0.0f, 999999.0f, Assets::realBaseHeight};
    camera.setViewport(V);
    camera.targetPosition = Point{V / 4.0f, 320.0f};
    camera.easing = 1.0f / 6.0f;

    _pauseBtn = std::make_shared<Button>(&a.frame("pauseBtn"), &a.frame("pauseBtnDown"));
    _pauseBtn->name = "pauseBtn";
    _pauseBtn->alpha = 0.0f;
    _pauseBtn->x = roundHalfUp(V - _pauseBtn->width() - 10.0f);
    _pauseBtn->y = roundHalfUp(320.0f - _pauseBtn->height() - 10.0f);
    _pauseBtn->triggered.add([this] {
        engine().sound().play("btnClick");
        pauseIfRunning();
    });
    addChild(_pauseBtn);

    _hider = std::make_shared<Quad>(V, 320.0f, Color::hex(kHiderColor));
    _hider->name = "hider";
    _hider->touchable = false;
    addChild(_hider);

    buildOverlays();
    startNewGame();
}

void RunState::buildScoreBar() {
    AssetRegistry& a = engine().assets();
    _barBg = picture("barBg");
    _barBg->name = "barBg";
    _barBg->x = 2.0f;
    _barBg->y = 1.0f;
    addChild(_barBg);
    const float boxW = _barBg->x + _barBg->width();
    const float boxH = _barBg->height();
    auto text = [&](const std::string& s, float dx, const char* n) {
        auto tf = std::make_shared<TextField>(boxW, boxH, s, a.font("munro_pinkBorder"), 20.0f,
                                              Color::hex(0xFFFFFF));
        tf->name = n;
        tf->setAlign(HAlign::Left, VAlign::Center);
        tf->touchable = false;
        tf->smoothing = false;
        tf->x = _barBg->x + dx;
        tf->y = _barBg->y + 3.0f;
        addChild(tf);
        return tf;
    };
    _boobsTf = text(wholeOrbs(UserDataManager::getInstance().boobsCollected), 42.0f, "boobsTf");
    _distanceTf = text("0 m", 143.0f, "distanceTf");
}

void RunState::buildStrips() {
    const int n = std::max(3, static_cast<int>(std::ceil(_visibleWidth / 479.0f)) + 1);
    auto strip = [this](const std::string& frame) { return picture(frame); };
    for (int i = 0; i < n; ++i) {
        auto top = std::make_shared<SceneObject>("topCloud");
        top->x = 240.0f + 479.0f * static_cast<float>(i);
        top->y = -5.0f;
        top->group = 4;
        top->parallax = TOP_CLOUD2_PARALLAX;
        top->view = strip(theme_.topCloud);
        top->view->name = "topCloud";
        top->anchor = Point{0.0f, theme_.topCloudAnchorY};
        add(top);
        _topClouds.push_back(top);
    }
    for (int i = 0; i < n; ++i) {
        auto c = std::make_shared<Floor>("ceiling", 240.0f + 479.0f * static_cast<float>(i), -5.0f,
                                         kStripWidth, kStripHeight, strip(theme_.ceiling));
        c->group = 8;
        c->anchor = Point{0.0f, theme_.ceilingAnchorY};
        add(c);
        _ceilings.push_back(c);
    }
    for (int i = 0; i < n; ++i) {
        auto f = std::make_shared<Floor>("floor", 240.0f + 479.0f * static_cast<float>(i), 315.0f,
                                         kStripWidth, kStripHeight, strip(theme_.floor));
        f->group = 8;
        f->anchor = Point{0.0f, theme_.floorAnchorY};
        add(f);
        _floors.push_back(f);
    }
}

void RunState::buildOverlays() {
    AssetRegistry& a = engine().assets();
    const float V = _visibleWidth;
    _tapToFly = std::make_shared<MovieClip>(a.animation("tapToFly"), 3.0);
    _tapToFly->name = "tapToFly";
    _tapToFly->loop = true;
    _tapToFly->touchable = false;
    _tapToFly->x = roundHalfUp(V / 2.0f - 20.0f);
    _tapToFly->y = roundHalfUp(160.0f - _tapToFly->height() / 2.0f);

    _heart = std::make_shared<Container>();
    _heart->name = "heart";
    auto life = picture("life");
    life->name = "life";
    life->pivotX = life->width() / 2.0f;
    life->pivotY = life->height() / 2.0f;
    _heart->addChild(life);
    auto beat = picture("lifeHeart");
    beat->name = "lifeHeart";
    beat->pivotX = beat->width() / 2.0f;
    beat->pivotY = beat->height() / 2.0f;
    beat->x = -2.0f;
    beat->y = -13.0f;
    _heart->addChild(beat);

    _whiteFlash = std::make_shared<Quad>(V, 320.0f, Color::hex(0xFFFFFF));
    _whiteFlash->name = "whiteFlash";
    _whiteFlash->touchable = false;
}

void RunState::makeBoobPool() {
    _boobPool = std::make_unique<ObjectPool<Boob>>(
        [this] {
            return std::make_shared<Boob>("boob", static_cast<float>(BOOB_SIZE),
                                          picture("blue tit bigger"));
        },
        10);
}

void RunState::makeWarmUpObjects() {
    const Point h{_hero->x, _hero->y};
    _initContactFloor = std::make_shared<Floor>("initContactFloor", h.x - 240.0f, h.y, kStripWidth,
                                                kStripHeight, picture("pinksOfSky_topCloud1"));
    _initContactFloor->group = 8;
    add(_initContactFloor);
    _initBoob = std::make_shared<Boob>("init_boob", static_cast<float>(BOOB_SIZE),
                                       picture("blue tit bigger"));
    _initBoob->setPosition(h);
    _initBoob->group = 7;
    add(_initBoob);
}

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
    if (o.parent() == this) {
        setChildIndex(&o, numChildren() - 1);
    } else {
        addChild(o.shared_from_this());
    }
}

void RunState::startNewGame() {
    _thisGameScore = 0.0;
    _sessionScore = 0.0;
    // The fight panel leaves here when the fight exists.

    _framesCountToAddMusicNote = 0;
    _heroSpeedFramesNr = 0;
    _frameCounter = 0;
    _heroSpeed = static_cast<std::int32_t>(HERO_INIT_SPEED);
    _gameStarted = false;
    _screenTouching = false;
    _targetHeroRotation = 0.0;

    for (const auto& orb : _boobs) {
        orb->setVelocity({});
        if (_boobPool) {
            _boobPool->release(orb);
        }
        orb->kill();
    }
    _boobs.clear();
    makeBoobPool();
    // Rockets, cells and ground acid get their fresh pools here with the hazards.

    releaseClouds();

    _hero->setPosition(kHeroWaiting);
    _hero->setActiveState();
    if (b2Body* b = _hero->body()) {
        Physics::setType(b, BodyType::Kinematic);
        Physics::setVelocity(b, {});
        b->SetTransform(b->GetPosition(), 0.0f);
        b->SetAngularVelocity(0.0f);
    }
    _hero->pictureRotation = 0.0f;
    _hero->reset();

    _gameOverStep = kNoGameOver;
    camera.setTarget(_hero.get());
    camera.reset();
    _nextFormationX = 0;

    for (std::size_t i = 0; i < _floors.size(); ++i) {
        const float x = 240.0f + kStripWidth * static_cast<float>(i);
        _floors[i]->setPosition({x, _floors[i]->y});
        _ceilings[i]->setPosition({x, _ceilings[i]->y});
        _topClouds[i]->x = x;
    }

    _notes->clear();

    placeFirstClouds();

    if (_initContactFloor) {
        _initContactFloor->setPosition({_hero->x - 1000.0f, _initContactFloor->y});
        _initBoob->setPosition({_hero->x - 1000.0f, _initBoob->y});
    }

    _hero->picture().alpha = 1.0f;
    _hero->reset();

    // Show the run; the hider takes touches once it has dimmed.
    if (_hiderListening) {
        _hider->touched.remove(_hiderListener);
        _hiderListening = false;
    }
    _hider->touchable = false;
    _hider->visible = true;
    fade(*_pauseBtn, 1.0, 0.35, 0.0, nullptr);
    fade(*_hider, 0.7, 0.25, 0.4, [this] {
        makeWarmUpObjects();
        _hider->touchable = true;
        if (!_hiderListening) {
            _hiderListener = _hider->touched.add([this](const Touch& t) { onHiderTouch(t); });
            _hiderListening = true;
        }
    });
    _tapToFly->alpha = 0.0f;
    bringToTop(*_tapToFly);
    _tapToFly->play();
    fade(*_tapToFly, 1.0, 0.25, 0.6, nullptr);
}

void RunState::placeFirstClouds() {
    Random& r = engine().random();
    const int y = r.rangeInt(_cloudMinYPos, _cloudMaxYPos);
    const int x = r.rangeInt(50, static_cast<int>(_visibleWidth - 100.0f));
    const int n = r.rangeInt(1, 3);
    for (int i = 0; i < n; ++i) {
        auto c = _cloudPool->get();
        c->picture().setFrame(&engine().assets().frame(theme_.cloud));
        c->picture().scaleX = c->picture().scaleY = 1.0f;
        c->picture().alpha = 1.0f;
        c->parallax = CLOUD_PARALLAX;
        c->x = static_cast<float>(x + 40 * i);
        c->y = static_cast<float>(y + r.rangeInt(-10, 10));
        add(c);
        _clouds.push_back(c);
    }
}

void RunState::releaseClouds() {
    for (const auto& c : _clouds) {
        _cloudPool->release(c);
        c->kill();
    }
    _clouds.clear();
}

void RunState::checkClouds() {
    const float L = cameraLeft();
    const float R = L + _visibleWidth;
    std::size_t passed = 0;
    while (passed < _clouds.size()) {
        const Cloud& c = *_clouds[passed];
        if (!(c.x / c.parallax + c.picture().width() < L)) {
            break;
        }
        ++passed;
    }
    for (std::size_t i = 0; i < passed; ++i) {
        _cloudPool->release(_clouds[i]);
        _clouds[i]->kill();
    }
    _clouds.erase(_clouds.begin(), _clouds.begin() + static_cast<std::ptrdiff_t>(passed));

    Random& r = engine().random();
    const double scale = 0.8 + r.next() * 0.4;
    const double p = 0.7 + (0.9 - 0.7) * (scale - 0.8) / (1.2 - 0.8);
    double next = R * p + 150.0;
    if (!_clouds.empty()) {
        const Cloud& newest = *_clouds.back();
        next = std::max(next, static_cast<double>(newest.x) / newest.parallax * p +
                                  Cloud::NOMINAL_WIDTH + r.rangeInt(300, 1000));
    }
    if (next < (R + 1000.0) * p) {
        const int y = r.rangeInt(0, 320);
        const int n = r.rangeInt(1, 3);
        for (int i = 0; i < n; ++i) {
            auto c = _cloudPool->get();
            c->picture().setFrame(&engine().assets().frame(theme_.cloud));
            c->picture().scaleX = c->picture().scaleY = static_cast<float>(scale);
            c->picture().alpha = static_cast<float>(p);
            c->parallax = static_cast<float>(p);
            c->x = static_cast<float>(next + 40.0 * i);
            c->y = static_cast<float>(y + r.rangeInt(-10, 10));
            add(c);
            _clouds.push_back(c);
        }
    }
}

void RunState::onHiderTouch(const Touch& t) {
    switch (t.phase) {
        case TouchPhase::Began:
            if (_gameStarted) {
                SoundManager& s = engine().sound();
                if (!s.isPlaying("flySound")) {
                    s.setVolume("flySound", 0.9f);
                    s.play("flySound");
                } else {
                    s.stopFade("flySound");
                    s.setVolume("flySound", 0.9f);
                }
                _screenTouching = true;
            } else if (_gameOverStep == kNoGameOver) {
                launchFromFirstTouch();
            }
            break;
        case TouchPhase::Moved:
            _lastMoveFrame = engine().frame();
            _lastMoveFinger = t.id;
            break;
        case TouchPhase::Ended:
            if (_lastMoveFrame == engine().frame() && _lastMoveFinger != t.id) {
                break;  // another finger moved in the same event: the lift goes on
            }
            _screenTouching = false;
            engine().sound().fadeOut("flySound", 400.0);
            break;
    }
}

void RunState::launchFromFirstTouch() {
    engine().tweens().stopTarget(_tapToFly.get());
    _tapToFly->removeFromParent();
    fade(*_hider, 0.0, 0.2, 0.0, nullptr);
    engine().sound().play("launchCharacter");
    if (b2Body* b = _hero->body()) {
        Physics::setType(b, BodyType::Dynamic);
        Physics::setVelocity(b, {static_cast<float>(_heroSpeed), -100.0f});
    }
    _gameStarted = true;
    // Resuming a run paused before its first touch ends the touches that are down (the
    // engine drops input across a change of the playing flag), so the launching finger
    // lifts only while the engine still holds it.
    resumeGame();
    _screenTouching = engine().stage().fingersDown() > 0;
    creditGamesPlayedMission();
}

void RunState::launchHero() {
    engine().sound().play("launchCharacter");
    if (b2Body* b = _hero->body()) {
        Physics::setType(b, BodyType::Dynamic);
        Physics::setVelocity(b, {static_cast<float>(_heroSpeed), -150.0f});
    }
    _hero->reset();
    _gameStarted = true;
    _gameOverStep = kNoGameOver;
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

void RunState::update(double seconds) {
    State::update(seconds);
    _notes->update(cameraLeft());
    recycleStrips();
    if (_gameStarted) {
        fly();
    } else if (_gameOverStep < 31) {
        gameOverSteps();
    }
}

void RunState::fly() {
    b2Body* body = _hero->body();
    if (body == nullptr) {
        return;
    }
    Point v = Physics::velocity(body);
    if (++_heroSpeedFramesNr >= 20) {
        _heroSpeedFramesNr = 0;
        ++_heroSpeed;
        v.x = static_cast<float>(_heroSpeed);
    }
    body->SetTransform(body->GetPosition(), 0.0f);
    body->SetAngularVelocity(0.0f);
    if (_screenTouching) {
        if (v.y > 0.0f) {
            v.y -= static_cast<float>(60.0 * _liftMultiplier1);
        } else {
            v.y -= static_cast<float>(25.0 * _liftMultiplier2);
        }
        ++_framesCountToAddMusicNote;
    } else {
        _framesCountToAddMusicNote = 4;
    }
    Physics::setVelocity(body, v);

    ++_frameCounter;
    runCycle();
    startNearRockets();

    if (_framesCountToAddMusicNote >= 5) {
        _framesCountToAddMusicNote = 0;
        _notes->emit({_hero->x, _hero->y}, _hero->velocity().x, engine().random());
    }

    const double vy = v.y;
    if (vy < 0.0) {
        _targetHeroRotation = std::max(-MAX_HERO_ROTATION, MAX_HERO_ROTATION * vy / 700.0);
    } else {
        _targetHeroRotation =
            std::min(MAX_HERO_ROTATION / 1.5, MAX_HERO_ROTATION / 1.5 * vy / 700.0);
    }
    _hero->pictureRotation +=
        static_cast<float>((_targetHeroRotation - _hero->pictureRotation) / 10.0);
}

void RunState::runCycle() {
    switch (_frameCounter) {
        case 10:
            updateDistanceTf();
            removePassedBoobs();
            break;
        case 20:
            updateDistanceTf();
            removePassedHazards();
            break;
        case 30:
            placeFormationIfDue();
            updateDistanceTf();
            break;
        case 35:
            checkThemeScenery();
            break;
        case 40:
            updateDistanceTf();
            checkClouds();
            _frameCounter = 0;
            break;
        default:
            break;
    }
}

void RunState::recycleStrips() {
    const float L = cameraLeft();
    auto recycle = [](auto& strips, float left, auto move) {
        while (!strips.empty() && strips.front()->x + kStripWidth / 2.0f < left) {
            auto first = strips.front();
            strips.pop_front();
            move(*first, strips.empty() ? first->x : strips.back()->x + kStripWidth - 1.0f);
            strips.push_back(first);
            if (strips.size() == 1) {
                break;
            }
        }
    };
    auto moveBody = [](Floor& f, float x) { f.setPosition({x, f.y}); };
    recycle(_floors, L, moveBody);
    recycle(_ceilings, L, moveBody);
    recycle(_topClouds, L * TOP_CLOUD2_PARALLAX, [](SceneObject& o, float x) { o.x = x; });
}

double RunState::updateDistanceTf() {
    const double m = Distance::metres(_hero->x);
    _distanceTf->setText(Distance::text(m));
    return m;
}

void RunState::pauseIfRunning() {
    engine().setPlaying(false);
    if (_gameStarted) {
        showPausePopup(updateDistanceTf());
    }
}

void RunState::showPausePopup(double metres) {
    Main* main = Main::instance();
    if (main == nullptr || !main->gamePausedPopup) {
        return;
    }
    main->gamePausedPopup->showPaused(
        Assets::realBaseHeight - static_cast<float>(main->bannerHeight), _thisGameScore, metres,
        [this] {
            UserDataManager::getInstance().updateDailyBoobsGain(_sessionScore);
            _sessionScore = 0.0;
        },
        [this] { goBackToHome(); }, [this] { resumeGame(); });
}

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
    _leaving = true;
    bringToTop(*_hider);
    _hider->visible = true;
    _hider->alpha = 0.0f;
    fade(*_hider, 1.0, 0.3, 0.3, [] {
        if (Main* main = Main::instance()) {
            main->showHomePage();
        }
    });
}

void RunState::rescale() {
    layout();
    const float V = _visibleWidth;
    _pauseBtn->x = roundHalfUp(V - _pauseBtn->width() - 10.0f);
    _bg->setWidth(V);
    _hider->w = V;
    _whiteFlash->w = V;
    _tapToFly->x = roundHalfUp(V / 2.0f - 20.0f);
}

void RunState::showMissionCompleted(int mission) {
    (void)mission;  // the completion banner arrives with the missions
}

void RunState::boobDeadAnimCompleted(Boob& boob) {
    const auto it = std::find_if(_boobs.begin(), _boobs.end(),
                                 [&boob](const auto& b) { return b.get() == &boob; });
    if (it == _boobs.end()) {
        return;
    }
    if (_boobPool) {
        _boobPool->release(*it);
    }
    (*it)->kill();
    _boobs.erase(it);
}

void RunState::destroy() {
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
    if (_heart) {
        _heart->touched.removeAll();
    }
    if (_hero) {
        _hero->boobCollected.removeAll();
        _hero->cancerHit.removeAll();
    }
    removeChildren();
}

const char* RunState::phase() const {
    if (_gameStarted) {
        return engine().playing() ? "flying" : "paused";
    }
    return _gameOverStep == kNoGameOver ? "waiting" : "gameOver";
}

void RunState::dump(nlohmann::json& out) const {
    out["theme"] = theme_.backgroundId;
    out["scaleDiff"] = SCALE_DIFF;
    out["SCALE_DIFF"] = SCALE_DIFF;
    out["visibleWidth"] = _visibleWidth;
    out["hiderAlpha"] = _hider ? _hider->alpha : 0.0f;
    if (!_hero) {
        return;
    }
    out["phase"] = phase();
    out["_heroSpeed"] = _heroSpeed;
    out["_gameStarted"] = _gameStarted;
    out["_gameOverStep"] = _gameOverStep;
    out["_frameCounter"] = _frameCounter;
    out["_screenTouching"] = _screenTouching;
    out["_framesCountToAddMusicNote"] = _framesCountToAddMusicNote;
    out["_heroSpeedFramesNr"] = _heroSpeedFramesNr;
    const Point v = _hero->velocity();
    out["hero"] = {
        {"x", _hero->x},
        {"y", _hero->y},
        {"vx", v.x},
        {"vy", v.y},
        {"pictureRotation", _hero->pictureRotation},
        {"dynamic", _hero->body() != nullptr && _hero->body()->GetType() == b2_dynamicBody},
        {"isAlive", _hero->isAlive}};
    out["cameraLeft"] = camera.x();
    out["multipliers"] = {{"boobsGain", _boobsGainMultiplier},
                          {"lift1", _liftMultiplier1},
                          {"lift2", _liftMultiplier2},
                          {"gravity", _multipliers.gravity}};
    out["boobBand"] = {_boobMinYPos, _boobMaxYPos};
    auto xs = [](const auto& strips) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& s : strips) {
            a.push_back(s->x);
        }
        return a;
    };
    out["floors"] = xs(_floors);
    out["ceilings"] = xs(_ceilings);
    out["topClouds"] = xs(_topClouds);
    out["musicNotes"] = _notes->notes().size();
    out["notePoolSize"] = _notes->poolSize();
    out["clouds"] = _clouds.size();
    out["boobsText"] = _boobsTf->text();
    out["distanceText"] = _distanceTf->text();
    out["pauseBtn"] = {{"x", _pauseBtn->x},
                       {"y", _pauseBtn->y},
                       {"alpha", _pauseBtn->alpha},
                       {"aboveHider", childIndex(_pauseBtn.get()) > childIndex(_hider.get())}};
    out["hiderTouchable"] = _hider->touchable && _hiderListening;
    out["hiderWidth"] = _hider->w;
    out["backgroundWidth"] = _bg->width();
    out["whiteFlashWidth"] = _whiteFlash->w;
    out["tapToFly"] = {{"shown", _tapToFly->parent() != nullptr},
                       {"x", _tapToFly->x},
                       {"alpha", _tapToFly->alpha}};
    SoundManager& s = engine().sound();
    out["flySound"] = {{"playing", s.isPlaying("flySound")},
                       {"volume", s.volume("flySound")},
                       {"fading", s.isFading("flySound")}};
}

}  // namespace pf
