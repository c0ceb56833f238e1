#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/AssetRegistry.h"
#include "engine/Container.h"
#include "engine/Engine.h"
#include "run/RunHost.h"
#include "services/Advertising.h"
#include "services/GameServices.h"
#include "services/Reachability.h"
#include "services/ServiceSettings.h"

namespace pf {

class CloudSave;
class HomePageState;
class LeaderboardPopup;
class IGamePlayState;
class GamePausedPopup;
class MissionsPopup;
class Popup;
class SettingsPopup;
class StorePopup;

/// The application root: start-up, the sound catalogue and music, the switch between the
/// home screen and a run, the device's events, and the game service and advertising
/// operations. There is one for the life of the app; everything else reaches it through
/// instance(). From its construction to its destruction it is the missions' completion
/// notice: a completed stage shows its banner in the run on screen, if any.
class Main : public RunHost {
  public:
    Main(Engine& engine, std::unique_ptr<GameServices> services,
         std::unique_ptr<Advertising> advertising, ServiceSettings settings);
    ~Main() override;
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    /// The one application root, or null when none exists.
    static Main* instance();

    /// Construction: shows the loading picture; the rest of the start-up runs when the
    /// display has shown its first frame.
    void start();

    Engine& engine() { return _engine; }
    [[nodiscard]] const ServiceSettings& settings() const { return _settings; }

    std::shared_ptr<Popup> popup;
    std::shared_ptr<GamePausedPopup> gamePausedPopup;
    std::shared_ptr<MissionsPopup> missionsPopup;
    std::shared_ptr<StorePopup> storePopup;
    std::shared_ptr<SettingsPopup> settingsPopup;
    /// Points kept free at the bottom of the screen for the banner.
    int bannerHeight = 0;
    /// Music id -> volume of each background track.
    static inline std::map<std::string, float> bgMusicVolumes;
    /// Game overs since the last full-screen advertisement.
    static inline unsigned gameplaysCount = 0;

    /// Starts the selected track, once, when the record is loaded and the tracks are ready.
    void playBgMusic();
    void showHomePage();
    void enableHomePageButtons();

    /// The network monitor that showInterstitialAd() watches with; set before start().
    /// Without one an interstitial is requested at once.
    void setReachability(std::unique_ptr<Reachability> reachability);

    void gameServicesSignIn();
    void showLeaderBoard(const std::string& id);
    /// A game service's own leaderboard screen (the desktop's): board `id` with its best
    /// scores as (player, score), highest first; distances are stored in metres × 100.
    void showLeaderboardScreen(const std::string& id,
                               const std::vector<std::pair<std::string, double>>& best);
    void submitScore(double score, const std::string& id);
    void showInterstitialAd();

    // What the runs ask of the application.
    [[nodiscard]] float availableHeight() const override;
    void showPausePanel(double score, double metres, PauseActions actions) override;
    void showGameOverPanel(double score, double metres, int hits, std::function<void()> goHome,
                           std::function<void()> replay) override;
    void submitScore(double score, Leaderboard board) override;
    bool fightFinished() override;
    void showInterstitial() override { showInterstitialAd(); }
    void goHome() override { showHomePage(); }

    /// The current state as a run, or null on the home screen.
    [[nodiscard]] IGamePlayState* currentRun() const;
    [[nodiscard]] HomePageState* homePage() const;
    /// 1, 2 or 4, from the screen width: chooses the loading picture.
    [[nodiscard]] int loadingScale() const { return _loadingScale; }
    [[nodiscard]] bool musicStarted() const { return _musicStarted; }
    [[nodiscard]] const std::string& playingMusicId() const { return _playingMusicId; }

    /// What the game shows and holds, for --dump.
    void dump(nlohmann::json& out) const;

    /// Loading scale for a screen `widthPx` device pixels wide: r = width / 480 gives 1 up to
    /// 1.5, 4 from 2.7, 2 between.
    static int loadingScaleFor(int widthPx);

  private:
    void buildLoadingPicture();
    void gpuReady();
    /// The rest of the start-up, once every asset is in.
    void assetsLoaded(const AssetRegistry::LoadReport& loaded);
    void startGameServices();
    /// The advertising's notices and first interstitial request, when the root is on stage.
    void setUpAdvertising();
    void advertisementReceived(bool interstitial);
    /// The services' part of a dump: "services" {supported, signedIn, startGivenUp,
    /// cloud {...}}, "advertising" {supported, bannerHeight, interstitialReady,
    /// interstitialRequested, fullScreenAdShowing, reachabilityWatched}.
    void dumpServices(nlohmann::json& out) const;
    void playHandler();
    /// What the daily fight is, over the home screen.
    void showDailyFightPopup();
    void onBackKey();
    /// The player's music and effects levels, in per cent, on the sound manager.
    void applySoundLevels(int music, int effects);
    /// The keyboard's game keys, to whatever is in front: a popup, the home screen, a run.
    void onKey(GameKey key, bool pressed);
    void onDeactivate();
    void onActivate();
    /// Saves the record when the app goes to the background or ends, once it is loaded.
    void saveWhenLeaving();

    Engine& _engine;
    std::unique_ptr<GameServices> _services;
    std::unique_ptr<Advertising> _advertising;
    ServiceSettings _settings;
    /// Declared after _services, which it uses, so that it goes first.
    std::unique_ptr<CloudSave> _cloud;
    std::unique_ptr<Reachability> _reachability;
    std::shared_ptr<LeaderboardPopup> _leaderboardPopup;
    /// The start waits this long for the service's initialised notice.
    Timers::Id _serviceStartTimer = 0;
    /// The start failed or timed out: a late initialised notice is ignored.
    bool _serviceStartGivenUp = false;
    /// An interstitial was asked for while none was ready: the next one is shown.
    bool _interstitialRequested = false;
    bool _reachabilityWatched = false;
    /// A full-screen advertisement covers the game; the sounds are paused meanwhile.
    bool _fullScreenAd = false;
    int _loadingScale = 1;
    std::unique_ptr<AssetRegistry> _loadingAssets;
    std::shared_ptr<Container> _loadingPicture;
    bool _musicReady = false;
    bool _musicStarted = false;
    std::string _playingMusicId;
    SoundManager::Instance _musicInstance = 0;
    int _runsStarted = 0;
    bool _started = false;
};

}  // namespace pf
