/*
 * Runs the application from the loading picture to the last save. Start-up is a chain of
 * callbacks: start shows the loading picture, gpuReady begins loading the artwork, assetsLoaded
 * sets up sound, popups and the home screen, and startGameServices sees to it that the player
 * record is loaded from the cloud or the device. The record's onLoaded notice then starts the
 * music and enables the home screen. After that the root passes keys, advertisements and app
 * switches to the popup or state in front. The popups are null until the artwork is in, so code
 * that can run earlier tests for them.
 */
#include "Main.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "app/CloudSave.h"
#include "app/SoundCatalogue.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Rounding.h"
#include "progress/Missions.h"
#include "progress/UserDataManager.h"
#include "run/EndGameFight.h"
#include "run/IGamePlayState.h"
#include "run/RunStates.h"
#include "ui/GamePausedPopup.h"
#include "ui/HomePageState.h"
#include "ui/LeaderboardPopup.h"
#include "ui/MissionsPopup.h"
#include "ui/Popup.h"
#include "ui/SettingsPopup.h"
#include "ui/StorePopup.h"

namespace pf {

namespace {
// Does not own the root. Set by the constructor and cleared at the end of the destructor, so
// instance() gives null outside that span.
Main* gInstance = nullptr;

/// Device pixels of the loading picture, rounded in double as the whole start-up is.
float wholePixel(double v) {
    return static_cast<float>(roundHalfUp(v));
}
}  // namespace

Main::Main(Engine& engine, std::unique_ptr<GameServices> services,
           std::unique_ptr<Advertising> advertising, ServiceSettings settings)
    : _engine(engine),
      _services(std::move(services)),
      _advertising(std::move(advertising)),
      _settings(std::move(settings)) {
    // Thrown before gInstance is touched: the destructor does not run for a constructor that
    // throws, so the first root stays registered.
    if (gInstance != nullptr) {
        throw std::logic_error("Main... there is one application root");
    }
    gInstance = this;
    // CloudSave keeps a reference to the service. It exists exactly when the service does, which
    // is why the sign-in code tests only _services before it uses _cloud.
    if (_services) {
        _cloud = std::make_unique<CloudSave>(*_services, _settings.savedGameName);
    }
    // The missions know no screens: a completed stage's banner reaches the run on screen
    // through this notice, for as long as this root exists.
    Missions::setCompletionNotice([this](int missionIndex) {
        // With no run on screen the notice is dropped, not kept for later.
        if (IGamePlayState* run = currentRun()) {
            run->showMissionCompleted(missionIndex);
        }
    });
}

Main::~Main() {
    // The notice holds `this`.
    Missions::setCompletionNotice(nullptr);
    // The app ends here however it was closed (the close button, the window, the system):
    // what was earned since the last save is kept.
    saveWhenLeaving();
    _engine.clearState();  // the state goes while everything it uses still exists
    // The popups are made in assetsLoaded, so an exit during loading finds null pointers here.
    if (popup) {
        popup->removeFromParent();
    }
    if (gamePausedPopup) {
        gamePausedPopup->removeFromParent();
    }
    if (missionsPopup) {
        missionsPopup->removeFromParent();
    }
    if (storePopup) {
        storePopup->removeFromParent();
    }
    if (settingsPopup) {
        settingsPopup->removeFromParent();
    }
    if (_leaderboardPopup) {
        _leaderboardPopup->removeFromParent();
    }
    // The timeout callback captures this root and must not fire after it is gone.
    _engine.timers().cancel(_serviceStartTimer);
    if (_advertising) {
        _advertising->setNotices({});  // they hold `this`
    }
    // The record is a singleton that outlives this root, and its notice captures `this`.
    UserDataManager::getInstance().onLoaded = nullptr;
    gInstance = nullptr;
}

Main* Main::instance() {
    return gInstance;
}

int Main::loadingScaleFor(int widthPx) {
    // The thresholds are in units of 480 pixels: 720 wide gives 1.5 and scale 1, 1080 gives 2.25
    // and scale 2, 1296 gives 2.7 and already scale 4. There is no scale 3.
    const double r = static_cast<double>(widthPx) / 480.0;
    if (r <= 1.5) {
        return 1;
    }
    return r < 2.7 ? 2 : 4;
}

// A second call does nothing, so the engine's events are never subscribed twice by one root. The
// work goes on in gpuReady, after the first frame has been shown.
void Main::start() {
    if (_started) {
        return;
    }
    _started = true;
    _loadingScale = loadingScaleFor(_engine.widthPx());
    buildLoadingPicture();
    setUpAdvertising();
    _engine.backKey.add([this] { onBackKey(); });
    _engine.keyChanged.add([this](GameKey key, bool pressed) { onKey(key, pressed); });
    _engine.deactivated.add([this] { onDeactivate(); });
    _engine.activated.add([this] { onActivate(); });
    _engine.exitNotice.add([this] {
        Log::info("exitHandler");
        saveWhenLeaving();
    });
    // The display is ready once it has shown a frame: the loading picture is on screen.
    _engine.frameShown.addOnce([this] { gpuReady(); });
}

void Main::buildLoadingPicture() {
    // Scale 2 gives "LoadingMc2x", which names both the atlas file and the container on the stage.
    const std::string name = "LoadingMc" + std::to_string(_loadingScale) + "x";
    // The loading picture is drawn in device pixels, above everything, before the artwork
    // set is chosen; its own small atlas holds its three children.
    _loadingAssets = std::make_unique<AssetRegistry>(_engine.renderer(), 1.0f);
    _loadingAssets->loadFiles(
        {_engine.config().assetRoot / "assets" / "loading" / (name + ".json")});
    const float W = static_cast<float>(_engine.widthPx());
    const float H = static_cast<float>(_engine.heightPx());
    _loadingPicture = std::make_shared<Container>();
    _loadingPicture->name = name;
    // Undoes the stage's content scale, so that the children can be placed in device pixels. With
    // a content scale of 3 the container is drawn at a third, and a child at x = 300 lands on
    // device pixel 300.
    _loadingPicture->scaleX = _loadingPicture->scaleY = 1.0f / _engine.contentScale();

    auto bg = std::make_shared<Image>(&_loadingAssets->frame("bg"));
    bg->name = "bg";
    const float bw = bg->frame()->width;
    const float bh = bg->frame()->height;
    // The larger ratio fills the screen in both directions and lets the other one overflow evenly.
    // A 540 x 1200 picture on a 1080 x 1920 screen gets max(2, 1.6) = 2, becomes 1080 x 2400 and
    // starts at y = -240.
    const float cover = std::max(W / bw, H / bh);
    bg->scaleX = bg->scaleY = cover;
    bg->x = wholePixel(W / 2.0f - bw * cover / 2.0f);
    bg->y = wholePixel(H / 2.0f - bh * cover / 2.0f);
    _loadingPicture->addChild(bg);

    auto logo = std::make_shared<Image>(&_loadingAssets->frame("logo"));
    logo->name = "logo";
    logo->x = wholePixel(W / 2.0f - logo->frame()->width / 2.0f);
    logo->y = wholePixel(H * 0.35f);
    _loadingPicture->addChild(logo);

    auto words = std::make_shared<Image>(&_loadingAssets->frame("loadingTf"));
    words->name = "loadingTf";
    // Placed relative to the logo's left edge, 22 pixels in at scale 2. Both terms are whole
    // numbers, so no rounding is needed.
    words->x = logo->x + 11.0f * static_cast<float>(_loadingScale);
    words->y = wholePixel(H * 0.6f);
    _loadingPicture->addChild(words);

    _engine.stage().addChild(_loadingPicture);
}

// Runs once, after the first frame. The base size is copied before the artwork is asked for,
// because availableHeight(), and with it the popups, is worked out from it.
void Main::gpuReady() {
    Assets::realBaseWidth = _engine.stage().stageWidth();
    Assets::realBaseHeight = _engine.stage().stageHeight();
    Assets::assets = &_engine.assets();
    // The loading picture stays on screen, live, while the artwork comes in.
    _engine.startLoadingAssets(
        [this](const AssetRegistry::LoadReport& loaded) { assetsLoaded(loaded); });
}

// The second half of start-up, in numbered steps whose order matters: the record's store directory
// and notice are set before anything can load the record, tracks are registered before they are
// played, and the popups exist before the home screen that opens them.
void Main::assetsLoaded(const AssetRegistry::LoadReport& loaded) {
    Log::info("Loaded " + std::to_string(loaded.frames) + " pictures, " +
              std::to_string(loaded.fonts) + " fonts and " + std::to_string(loaded.sounds) +
              " sounds at " + std::to_string(_engine.assetScale()) + "x");

    // 1. The loading picture goes.
    _loadingPicture->removeChildren();
    _loadingPicture->removeFromParent();
    _loadingPicture.reset();
    // The images point straight at frames owned by this registry, so it is released only after
    // they are gone.
    _loadingAssets.reset();

    // 2.-3. The local store's sound setting, the master volume.
    UserDataManager& record = UserDataManager::getInstance();
    record.setStoreDir(_engine.storeDir());
    // The record may arrive much later, from the cloud or after a timeout, so everything that
    // depends on it hangs on this notice.
    record.onLoaded = [this] {
        playBgMusic();
        enableHomePageButtons();
    };
    const auto& mute = record.localStore().get("muteSounds");
    // The type is tested first because get<bool>() throws on anything else. A missing or odd value
    // leaves the sound as it is.
    if (mute.is_boolean() && mute.get<bool>()) {
        _engine.sound().setMute(true);
    }
    _engine.sound().setMasterVolume(0.7f);
    record.settings = DeviceSettings::load(record);
    applySoundLevels(record.settings.musicVolume(), record.settings.effectsVolume());

    // 4.-5. Music, then effects.
    bgMusicVolumes = SoundCatalogue::musicVolumes();
    SoundCatalogue::registerMusic(_engine.sound(), bgMusicVolumes);
    // Music needs both the registered tracks and a loaded record. playBgMusic is called when
    // either becomes true, and the later of the two starts it.
    _musicReady = true;
    playBgMusic();
    SoundCatalogue::registerEffects(_engine.sound());

    // 6. The popups live until the app exits.
    popup = std::make_shared<Popup>(_engine);
    gamePausedPopup = std::make_shared<GamePausedPopup>(_engine);
    missionsPopup = std::make_shared<MissionsPopup>(_engine);
    // A mission row of the pause panel opens the missions popup above it; the panel fades
    // out of sight under it until it leaves.
    gamePausedPopup->onMissionRowTouched = [this] {
        missionsPopup->showPopup(availableHeight());
        gamePausedPopup->setCovered(true);
    };
    missionsPopup->onHiding = [this] { gamePausedPopup->setCovered(false); };
    // The store gets a plain pointer to the message popup, so that one has to be made first, and
    // the address of bgMusicVolumes, which is a member of this root.
    storePopup = std::make_shared<StorePopup>(_engine, popup.get(), &bgMusicVolumes);
    storePopup->availableHeight = [this] { return availableHeight(); };
    // A purchase lowers the balance of the home screen under the store as well.
    storePopup->onBalanceChanged = [this] {
        if (HomePageState* home = homePage()) {
            home->refreshBoobsNr();
        }
    };
    // The store starts tracks by itself. Taking over the id and instance keeps dump() reporting
    // the track that is really playing.
    storePopup->onMusicStarted = [this](const std::string& id, SoundManager::Instance instance) {
        _playingMusicId = id;
        _musicInstance = instance;
    };
    settingsPopup = std::make_shared<SettingsPopup>(_engine);
    settingsPopup->onLevelsChanged = [this](int music, int effects) {
        applySoundLevels(music, effects);
    };

    // 7.-8. The home screen, then the game service, which loads the record.
    showHomePage();
    // Has to follow showHomePage: some branches load the local record at once, and
    // enableHomePageButtons only reaches a home screen that is already the engine's state.
    startGameServices();

    // 9.-10. The banner, and the screen kept awake.
    if (_advertising && _advertising->supported()) {
        _advertising->showSmartBanner();
    }
    _engine.keepAwake(true);
}

// Each way through ends with a record being asked for, since the home screen's buttons wait for
// one. No service, a refused start, an exception or a timeout loads the local store; a service
// that reports ready goes on to sign-in, which starts the cloud save or falls back to the local
// store.
void Main::startGameServices() {
    UserDataManager& record = UserDataManager::getInstance();
    try {
        if (!_services || !_services->supported()) {
            Log::info("Game Services are not supported");
            record.loadUserData();
            return;
        }
        auto initialised = [this] {
            // The local record is already in use by then, so a late service is not allowed to sign
            // in and start the cloud save over it.
            if (_serviceStartGivenUp) {
                Log::warning(
                    "GAME SERVICES initialised after the start was given up; the game "
                    "goes on with the local store");
                return;
            }
            _engine.timers().cancel(_serviceStartTimer);
            Log::info("GAME SERVICES initialised");
            gameServicesSignIn();
        };
        bool ok = false;
        // ok stays false for Kind::None, so that case takes the same way to the local store as a
        // failed initialise. Only Play Games is given a client id.
        switch (_services->kind()) {
            case GameServices::Kind::GameCenter:
                Log::info("Initialising iOS Game Center");
                ok = _services->initialise("", initialised);
                break;
            case GameServices::Kind::PlayGames:
                Log::info("Initialising Google Play Game Services");
                ok = _services->initialise(_settings.playGamesClientId, initialised);
                Log::info(std::string("Google Play Game Services init succeeded: ") +
                          (ok ? "true" : "false"));
                break;
            case GameServices::Kind::None:
                Log::info("No game service supported");
                break;
        }
        if (!ok) {
            _serviceStartGivenUp = true;
            record.loadUserData();
            return;
        }
        // A service that never says it is ready must not leave the home screen dead.
        _serviceStartTimer = _engine.timers().after(_settings.serviceStartTimeoutMs, [this] {
            _serviceStartGivenUp = true;
            Log::warning("GAME SERVICES: not initialised after " +
                         std::to_string(static_cast<long>(_settings.serviceStartTimeoutMs)) +
                         " ms; loading the local store");
            UserDataManager::getInstance().loadUserData();
        });
    } catch (const std::exception& e) {
        Log::error(std::string("ERROR::") + e.what());
        // Set here too, so that a ready notice arriving after the exception is ignored like one
        // after a timeout.
        _serviceStartGivenUp = true;
        record.loadUserData();
    }
}

// Called when the service is ready and again from the OK button of the sign-in popup. A failed
// sign-in loads the local record before it asks the player, so the game can be played whatever the
// answer is.
void Main::gameServicesSignIn() {
    if (!_services) {
        return;
    }
    if (_services->signedIn()) {
        Log::info("GAME SERVICES: Already signed in");
        _cloud->start();
        return;
    }
    Log::info("GAME SERVICES: Starting sign in process");
    _services->signIn(
        [this] {
            Log::info("GAME SERVICES sign in success: signedIn");
            if (const std::optional<ServicePlayer> player = _services->player()) {
                Log::info("GAME SERVICES player: " + UserDataManager::printable(player->id) + " " +
                          UserDataManager::printable(player->displayName) + " " +
                          UserDataManager::printable(player->alias));
            } else {
                Log::info("no player?");
            }
            _services->registerPlayer();
            // Signing in does not load the record itself; the cloud save does that once it has
            // listed the saved games.
            _cloud->start();
        },
        [this](const std::string& type) {
            Log::info("GAME SERVICES sign in failed: " + type);
            UserDataManager::getInstance().loadUserData();
            if (popup) {
                popup->showPopup(
                    availableHeight(), "SIGN IN",
                    "PLEASE SIGN IN TO GAME SERVICES TO ENABLE SAVING YOUR GAME PROGRESS",
                    "popupOkBtn", "cancelBtn",
                    [this] {
                        gameServicesSignIn();
                        popup->hidePopup();
                    },
                    [this] { popup->hidePopup(); });
            }
        });
}

void Main::showLeaderBoard(const std::string& id) {
    Log::info("displayLeaderboard( " + id + " )");
    if (_services && _services->signedIn()) {
        _services->showLeaderboard(id);
    } else {
        Log::info("GAME SERVICES: not signed in");
    }
}

// The heading and number format depend on the id: the distance board divides by 100 and shows
// metres, any other id counts as the fight board. Scores are rounded down, so 12399 reads "123 m"
// and a fight score of 87.9 reads "87". The popup is made on first use and kept.
void Main::showLeaderboardScreen(const std::string& id,
                                 const std::vector<std::pair<std::string, double>>& best) {
    if (!_leaderboardPopup) {
        _leaderboardPopup = std::make_shared<LeaderboardPopup>(_engine);
    }
    const bool distance = id == _settings.distanceLeaderboardId;
    std::vector<LeaderboardPopup::Row> rows;
    for (const auto& [player, score] : best) {
        char text[64];
        if (distance) {
            std::snprintf(text, sizeof text, "%.0f m", std::floor(score / 100.0));
        } else {
            std::snprintf(text, sizeof text, "%.0f", std::floor(score));
        }
        rows.push_back({player, text});
    }
    _leaderboardPopup->showPopup(availableHeight(), distance ? "DISTANCE" : "CANCER BEATDOWN",
                                 rows);
}

// A score sent while signed out is only logged; it is not kept for a later sign-in.
void Main::submitScore(double score, const std::string& id) {
    char number[64];
    std::snprintf(number, sizeof number, "%.15g", score);
    Log::info(std::string("submitScore( ") + number + ", " + id + " )");
    if (_services && _services->signedIn()) {
        // The callback captures nothing, so the answer may come at any time, even after this root
        // has gone.
        _services->submitScore(score, id, [](bool ok, const std::string& error) {
            Log::info(ok ? "SUBMIT SCORE SUCCESS" : "SUBMIT SCORE ERROR: " + error);
        });
    } else {
        Log::info("GAME SERVICES: not signed in");
    }
}

// Optional: without one, showInterstitialAd asks for the advertisement directly. Set it before the
// first interstitial is wanted, because the watch is placed only once, on the object held at that
// moment.
void Main::setReachability(std::unique_ptr<Reachability> reachability) {
    _reachability = std::move(reachability);
}

void Main::setUpAdvertising() {
    if (!_advertising || !_advertising->supported()) {
        return;
    }
    // The notices are handed over before initialise and the first request, so that no early answer
    // is missed.
    AdvertisingNotices n;
    n.received = [this](bool interstitial) { advertisementReceived(interstitial); };
    // Only logs. A wanted interstitial stays wanted, and the next one to arrive is shown.
    n.failed = [](bool interstitial, const std::string& error) {
        Log::warning(std::string(interstitial ? "Interstitial" : "Banner") +
                     " failed to load: " + error);
    };
    n.presented = [this] {
        _fullScreenAd = true;
        _engine.sound().pauseAll();
    };
    n.dismissed = [this] {
        _fullScreenAd = false;
        _engine.sound().resumeAll();
        // Asks for the next interstitial right away, so that it can be loaded before it is wanted.
        _advertising->requestInterstitial(_settings.interstitialUnitId);
    };
    n.leftApp = [] { Log::info("ADVERTISING: the player left the app through an advertisement"); };
    _advertising->setNotices(std::move(n));
    _advertising->initialise(_settings.bannerUnitId);
    _advertising->requestInterstitial(_settings.interstitialUnitId);
}

// An interstitial is shown on arrival only when showInterstitialAd was waiting for it; one loaded
// ahead of time stays with the advertising object. A banner changes the height kept free at the
// bottom.
void Main::advertisementReceived(bool interstitial) {
    if (interstitial) {
        if (_interstitialRequested) {
            _interstitialRequested = false;
            _advertising->showInterstitial();
        }
        return;
    }
    // At least 1, so that the division below cannot be by zero.
    const int scale = std::max(1, _engine.assetScale());
    // The banner overlaps the bottom 5 points of the run; an empty one takes nothing.
    const int h =
        std::max(0, static_cast<int>(std::ceil(static_cast<double>(_advertising->bannerHeightPx()) /
                                               static_cast<double>(scale))) -
                        5);
    // Banners may arrive again and again with the same height; only a change is worth laying out
    // the run anew.
    if (h == bannerHeight) {
        return;
    }
    Log::info("BANNER: " + std::to_string(h) + " points kept at the bottom");
    bannerHeight = h;
    if (IGamePlayState* run = currentRun()) {
        run->rescale();
    }
}

// Shows a loaded interstitial at once. Otherwise it sets _interstitialRequested, and
// advertisementReceived shows the advertisement when it comes, which can be well after this call.
void Main::showInterstitialAd() {
    if (!_advertising || !_advertising->supported()) {
        return;
    }
    if (_advertising->interstitialReady()) {
        Log::info("Interstitial is already Loaded -> show");
        _advertising->showInterstitial();
        return;
    }
    Log::info("Interstitial not Loaded -> cache");
    _interstitialRequested = true;
    if (!_reachability) {
        _advertising->requestInterstitial(_settings.interstitialUnitId);
        return;
    }
    // One watch serves all later calls. They only set the flag, and each report of a reachable
    // network asks for an interstitial again.
    if (!_reachabilityWatched) {
        _reachabilityWatched = true;
        _reachability->watch(_settings.reachabilityUrl, [this](bool reachable) {
            if (reachable) {
                _advertising->requestInterstitial(_settings.interstitialUnitId);
            }
        });
    }
}

// Starts the music at most once for this root. It may be called early or repeatedly: until the
// record is loaded and the tracks are registered it returns without effect.
void Main::playBgMusic() {
    const UserDataManager& record = UserDataManager::getInstance();
    if (!record.isLoaded || !_musicReady || _musicStarted) {
        return;
    }
    std::string id =
        record.selectedMusicId.empty() ? SoundCatalogue::kDefaultTrack : record.selectedMusicId;
    // Only the local id is replaced; the player's stored choice stays as it is.
    if (!_engine.sound().has(id)) {
        Log::warning("MUSIC: unknown track \"" + id + "\"; playing the default one");
        id = SoundCatalogue::kDefaultTrack;
    }
    _musicInstance = _engine.sound().play(id);
    _playingMusicId = id;
    _musicStarted = true;
}

// Builds a new home screen each time it is called and connects its buttons. Play is connected with
// addOnce, so a double tap starts a single run; the other buttons can be used repeatedly.
void Main::showHomePage() {
    auto home = std::make_shared<HomePageState>();
    home->playClicked.addOnce([this] { playHandler(); });
    home->missionsClicked.add([this] {
        if (missionsPopup) {
            missionsPopup->showPopup(availableHeight());
        }
    });
    home->storeClicked.add([this] {
        if (storePopup) {
            storePopup->showPopup(availableHeight());
        }
    });
    home->settingsClicked.add([this] {
        if (settingsPopup) {
            settingsPopup->showPopup(availableHeight());
        }
    });
    home->distanceScoresClicked.add([this] { showLeaderBoard(_settings.distanceLeaderboardId); });
    home->fightScoresClicked.add([this] { showLeaderBoard(_settings.fightLeaderboardId); });
    home->dailyFightTouched.add([this] { showDailyFightPopup(); });
    _engine.setState(home);
}

void Main::showDailyFightPopup() {
    if (!popup) {
        return;
    }
    // The popup keeps its callbacks until its next showing: a raw pointer, not a share of
    // it, or the popup would hold itself alive.
    Popup* p = popup.get();
    p->showPopup(
        availableHeight(), "FIGHT AGAINST CANCER", HomePageState::kFightMessage, "popupOkBtn", "",
        [p] { p->hidePopup(); }, nullptr);
}

// An empty selectedBg means that no background was chosen and gives "bg_normal".
void Main::playHandler() {
    _engine.setPlaying(true);
    ++_runsStarted;
    const std::string& selected = UserDataManager::getInstance().selectedBg;
    _engine.setState(makeRunState(selected.empty() ? "bg_normal" : selected, *this));
}

// Runs when the record has loaded. The store's balance is refreshed whatever is on screen, the
// home screen only if it is the current state.
void Main::enableHomePageButtons() {
    if (storePopup) {
        storePopup->refreshBoobsNr();
    }
    if (HomePageState* home = homePage()) {
        home->enableButtons();
        home->refreshBoobsNr();
        home->setDailyFightPercentage();
    }
}

// Height in points left above the banner: 800 with a bannerHeight of 46 gives 754. Callers ask
// again at each showing because the banner can arrive or change in between.
float Main::availableHeight() const {
    return Assets::realBaseHeight - static_cast<float>(bannerHeight);
}

// A call while the panel is showing returns before anything is moved out of actions, so the panel
// keeps the callbacks of its first showing.
void Main::showPausePanel(double score, double metres, PauseActions actions) {
    if (!gamePausedPopup || gamePausedPopup->isShowing()) {
        return;  // paused already, under the panel and whatever the panel opened above it
    }
    // Home from the pause keeps the record once the run has handed over its orbs.
    auto beforeLeaving = [credit = std::move(actions.creditDailyOrbs)] {
        if (credit) {
            credit();
        }
        UserDataManager::getInstance().saveUserData();
    };
    gamePausedPopup->showPaused(availableHeight(), score, metres, std::move(beforeLeaving),
                                std::move(actions.goHome), std::move(actions.resume));
    // A popup opened from an earlier showing of the panel stays in front of it.
    if (missionsPopup && missionsPopup->isOpen()) {
        Stage& stage = _engine.stage();
        stage.setChildIndex(missionsPopup.get(), stage.numChildren() - 1);
    }
}

// Unlike the pause panel this one does not test whether the popup is showing, so it takes the
// popup over from an earlier use, callbacks included.
void Main::showGameOverPanel(double score, double metres, int hits, std::function<void()> goHome,
                             std::function<void()> replay) {
    if (!gamePausedPopup) {
        Log::warning("MAIN: no game-over popup to show");
        return;
    }
    gamePausedPopup->showGameOver(availableHeight(), GamePausedPopupInfo{score, metres, hits},
                                  std::move(goHome), std::move(replay));
}

void Main::submitScore(double score, Leaderboard board) {
    submitScore(score, board == Leaderboard::Distance ? _settings.distanceLeaderboardId
                                                      : _settings.fightLeaderboardId);
}

// Saves after every fight and tells the caller whether an interstitial is due; it shows none
// itself. If FIGHTS_PER_INTERSTITIAL were 3, the answers would run false, false, true and then
// start over. The count is held in memory by this root.
bool Main::fightFinished() {
    UserDataManager::getInstance().saveUserData();
    if (++gameplaysCount < EndGameFight::FIGHTS_PER_INTERSTITIAL) {
        return false;
    }
    gameplaysCount = 0;
    return true;
}

// Null when there is no state or when the state is not a run. Ask again each time instead of
// keeping the pointer, since setState can replace the state behind it.
IGamePlayState* Main::currentRun() const {
    return dynamic_cast<IGamePlayState*>(_engine.state());
}

HomePageState* Main::homePage() const {
    return dynamic_cast<HomePageState*>(_engine.state());
}

// Closes one popup per press, in a fixed order, and reaches the run only when none of them is
// open. The pause panel is not in the chain: with it in front the press goes on to the run. On the
// home screen with nothing open the key does nothing.
void Main::onBackKey() {
    if (popup && popup->isOpen()) {
        popup->hidePopup();
        return;
    }
    if (settingsPopup && settingsPopup->isOpen()) {
        settingsPopup->hidePopup();
        return;
    }
    if (_leaderboardPopup && _leaderboardPopup->isOpen()) {
        _leaderboardPopup->hidePopup();
        return;
    }
    if (missionsPopup && missionsPopup->isOpen()) {
        missionsPopup->hidePopup();
        return;
    }
    if (storePopup && storePopup->isOpen()) {
        storePopup->hidePopup();
        return;
    }
    if (IGamePlayState* run = currentRun()) {
        run->pauseIfRunning();
    }
}

// Turns levels from 0 to MAX_VOLUME into group volumes from 0 to 1. Half of MAX_VOLUME gives 0.5.
// The master volume is set separately and is not touched.
void Main::applySoundLevels(int music, int effects) {
    constexpr auto full = static_cast<float>(DeviceSettings::MAX_VOLUME);
    _engine.sound().setGroupVolume(SoundGroup::Music, static_cast<float>(music) / full);
    _engine.sound().setGroupVolume(SoundGroup::Effects, static_cast<float>(effects) / full);
}

// Gives each key to a single receiver, the frontmost one, and returns. The order of the tests is
// the rule to keep: the missions popup comes before the pause panel because it can open above it,
// and the panel before the run it covers.
void Main::onKey(GameKey key, bool pressed) {
    // True on the press only, so letting the key go does not trigger a button a second time.
    const bool enter = key == GameKey::Enter && pressed;
    // Popups in the order the back key closes them: the one in front takes the keys.
    if (popup && popup->isShowing()) {
        if (enter) {
            popup->pressPrimary();
        }
        return;
    }
    if (settingsPopup && settingsPopup->isShowing()) {
        // Gets presses and releases of every key, where the other popups react to Enter alone.
        settingsPopup->key(key, pressed);
        return;
    }
    if (_leaderboardPopup && _leaderboardPopup->isOpen()) {
        return;  // the board answers its close button and the back key
    }
    if (missionsPopup && missionsPopup->isShowing()) {
        if (enter) {
            missionsPopup->pressPrimary();
        }
        return;
    }
    if (storePopup && storePopup->isOpen()) {
        return;
    }
    IGamePlayState* run = currentRun();
    if (gamePausedPopup && gamePausedPopup->isShowing()) {
        if (enter) {
            gamePausedPopup->pressPrimary();
        } else if (run != nullptr && (key == GameKey::Space || key == GameKey::Up) && !pressed) {
            run->keyHold(false);  // a key held into the pause is let go under it
        }
        return;
    }
    if (HomePageState* home = homePage()) {
        if (enter) {
            home->pressPlay();
        }
        return;
    }
    if (run == nullptr) {
        return;
    }
    // Space and Up pass on both press and release, because the run needs to know how long they are
    // held. P and Enter act on the press only.
    switch (key) {
        case GameKey::Space:
        case GameKey::Up:
            run->keyHold(pressed);
            break;
        case GameKey::P:
            if (pressed) {
                run->pauseIfRunning();
            }
            break;
        case GameKey::Enter:
            if (pressed) {
                run->enterPressed();
            }
            break;
        default:
            break;
    }
}

// A run pauses itself; with any other state the engine is told directly to stop playing.
// onActivate later brings back just the sound, so a paused run waits for the player.
void Main::onDeactivate() {
    if (IGamePlayState* run = currentRun()) {
        run->pauseIfRunning();
    } else {
        _engine.setPlaying(false);
    }
    _engine.sound().pauseAll();
    // An app in the background may be ended without a word.
    saveWhenLeaving();
}

// Called on the exit notice, on going to the background and from the destructor, so one exit can
// save more than once.
void Main::saveWhenLeaving() {
    UserDataManager& record = UserDataManager::getInstance();
    if (!record.isLoaded) {
        return;  // nothing loaded yet: a save would put the defaults over the stored record
    }
    record.saveUserData();
}

void Main::onActivate() {
    _engine.sound().resumeAll();
}

// Writes a snapshot of the application for inspection. Popup entries appear once the popups exist
// and "home" only while the home screen is the state, so a reader has to expect missing keys.
void Main::dump(nlohmann::json& out) const {
    nlohmann::json record = nlohmann::json::object();
    UserDataManager::getInstance().dump(record);
    out["record"] = record;
    out["bannerHeight"] = bannerHeight;
    out["realBaseWidth"] = Assets::realBaseWidth;
    out["realBaseHeight"] = Assets::realBaseHeight;
    out["loadingScale"] = _loadingScale;
    // True until assetsLoaded has dropped the picture.
    out["loading"] = _loadingPicture != nullptr;
    out["runsStarted"] = _runsStarted;
    SoundManager& sound = _engine.sound();
    // An empty track id or an instance of 0 means that no music has started; the sound manager is
    // then not asked about it and the values read false or 0.
    out["sound"] = {
        {"muted", sound.muted()},
        {"masterVolume", sound.masterVolume()},
        {"music", _playingMusicId},
        {"musicInstance", _musicInstance},
        {"musicPlaying", !_playingMusicId.empty() && sound.isPlaying(_playingMusicId)},
        {"musicVolume", _playingMusicId.empty() ? 0.0f : sound.volume(_playingMusicId)},
        {"musicLevel", sound.groupVolume(SoundGroup::Music)},
        {"effectsLevel", sound.groupVolume(SoundGroup::Effects)},
        {"musicMixerVolume", _musicInstance == 0 ? 0 : sound.mixerVolume(_musicInstance)}};
    // Lists the open popups in a fixed order, which is not their order on the stage.
    nlohmann::json popups = nlohmann::json::array();
    if (popup && popup->isOpen()) {
        popups.push_back("popup");
    }
    if (gamePausedPopup && gamePausedPopup->isOpen()) {
        popups.push_back("gamePausedPopup");
    }
    if (missionsPopup && missionsPopup->isOpen()) {
        popups.push_back("missionsPopup");
    }
    if (storePopup && storePopup->isOpen()) {
        popups.push_back("storePopup");
    }
    if (settingsPopup && settingsPopup->isOpen()) {
        popups.push_back("settingsPopup");
    }
    if (_leaderboardPopup && _leaderboardPopup->isOpen()) {
        popups.push_back("leaderboardPopup");
    }
    out["popupsOnStage"] = popups;
    if (popup) {
        nlohmann::json p = nlohmann::json::object();
        popup->dump(p);
        out["popup"] = p;
    }
    if (missionsPopup) {
        nlohmann::json p = nlohmann::json::object();
        missionsPopup->dump(p);
        out["missionsPopup"] = p;
    }
    if (storePopup) {
        nlohmann::json p = nlohmann::json::object();
        storePopup->dump(p);
        out["storePopup"] = p;
    }
    if (settingsPopup) {
        nlohmann::json p = nlohmann::json::object();
        settingsPopup->dump(p);
        out["settingsPopup"] = p;
    }
    if (gamePausedPopup) {
        nlohmann::json p = nlohmann::json::object();
        gamePausedPopup->dump(p);
        out["gamePausedPopup"] = p;
    }
    if (HomePageState* home = homePage()) {
        nlohmann::json h = nlohmann::json::object();
        home->dump(h);
        out["home"] = h;
    }
    dumpServices(out);
}

// The services part of dump(). "cloud" is an empty object when there is no cloud save, and
// "leaderboardPopup" is left out until a board has been shown once.
void Main::dumpServices(nlohmann::json& out) const {
    nlohmann::json services = {
        {"supported", _services && _services->supported()},
        {"signedIn", _services && _services->signedIn()},
        {"startGivenUp", _serviceStartGivenUp},
    };
    nlohmann::json cloud = nlohmann::json::object();
    if (_cloud) {
        _cloud->dump(cloud);
    }
    services["cloud"] = cloud;
    out["services"] = services;
    // Tested first in "interstitialReady" below, so an absent or unsupported advertising object is
    // never asked.
    const bool ads = _advertising && _advertising->supported();
    out["advertising"] = {
        {"supported", ads},
        {"bannerHeight", bannerHeight},
        {"interstitialReady", ads && _advertising->interstitialReady()},
        {"interstitialRequested", _interstitialRequested},
        {"fullScreenAdShowing", _fullScreenAd},
        {"reachabilityWatched", _reachabilityWatched},
    };
    if (_leaderboardPopup) {
        nlohmann::json p = nlohmann::json::object();
        _leaderboardPopup->dump(p);
        out["leaderboardPopup"] = p;
    }
}

}  // namespace pf
