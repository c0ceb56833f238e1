/*
 * Puts a playable game together on an engine and takes it apart again. The constructor turns the
 * settings file into a game service and an advertising object, gives both to the application root
 * and starts it. The hooks between engine, local service and root hold plain references, so the
 * destructor unhooks the engine before it destroys anything.
 */
#include "Game.h"

#include <string>
#include <utility>
#include <vector>

#include "Main.h"
#include "engine/Engine.h"
#include "run/Autopilot.h"
#include "services/DesktopReachability.h"
#include "services/DeveloperAdvertising.h"
#include "services/LocalGameServices.h"
#include "services/ServiceSettings.h"
#include "services/UnsupportedAdvertising.h"
#include "services/UnsupportedGameServices.h"

namespace pf {

Game::Game(Engine& engine, const std::filesystem::path& settingsFile, bool autopilot)
    : _engine(engine) {
    ServiceSettings settings = ServiceSettings::load(settingsFile);
    std::unique_ptr<GameServices> services;
    LocalGameServices* local = nullptr;
    if (settings.gameService == ServiceSettings::GameServiceKind::Local) {
        // Ownership moves on to the root below; the plain pointer stays behind so that showBoard
        // can be set once the root exists.
        auto made = std::make_unique<LocalGameServices>(engine.timers(), engine.storeDir());
        local = made.get();
        services = std::move(made);
    } else {
        services = std::make_unique<UnsupportedGameServices>();
    }
    std::unique_ptr<Advertising> advertising;
    const bool developerAds = settings.advertising == ServiceSettings::AdvertisingKind::Developer;
    if (developerAds) {
        advertising = std::make_unique<DeveloperAdvertising>(engine, settings.developerBannerPx);
    } else {
        advertising = std::make_unique<UnsupportedAdvertising>();
    }
    // settings is moved away here, which is why the advertising choice was read into developerAds
    // first.
    _main = std::make_unique<Main>(engine, std::move(services), std::move(advertising),
                                   std::move(settings));
    Main& main = *_main;
    if (developerAds) {
        main.setReachability(std::make_unique<DesktopReachability>(engine.timers()));
    }
    if (local != nullptr) {
        local->showBoard = [&main](const std::string& id,
                                   const std::vector<LocalGameServices::Score>& best) {
            std::vector<std::pair<std::string, double>> rows;
            for (const auto& s : best) {
                rows.emplace_back(s.player, s.score);
            }
            main.showLeaderboardScreen(id, rows);
        };
    }
    engine.dumpExtra = [&main](nlohmann::json& out) { main.dump(out); };
    main.start();
    if (autopilot) {
        _autopilot = std::make_unique<Autopilot>(engine);
    }
}

Game::~Game() {
    // The hook refers to the root, so it goes first, then the autopilot, and the root last.
    _engine.dumpExtra = nullptr;
    _autopilot.reset();
    _main.reset();
}

}  // namespace pf
