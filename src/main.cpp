// The game binary: parses the flags, starts the engine on the generated assets and runs.

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Main.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/WebPlatform.h"
#include "progress/UserDataManager.h"
#include "run/Autopilot.h"
#include "services/DeveloperAdvertising.h"
#include "services/LocalGameServices.h"
#include "services/ServiceSettings.h"
#include "services/UnsupportedAdvertising.h"
#include "services/UnsupportedGameServices.h"

namespace {

std::filesystem::path installDir() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return std::filesystem::current_path();
    }
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

/// The desktop's reachability check: it says the address is reachable on the next frame (the
/// desktop's network is the machine's business).
class DesktopReachability : public pf::Reachability {
  public:
    explicit DesktopReachability(pf::Timers& timers) : _timers(timers) {}
    ~DesktopReachability() override { _timers.cancel(_timer); }
    DesktopReachability(const DesktopReachability&) = delete;
    DesktopReachability& operator=(const DesktopReachability&) = delete;
    void watch(const std::string&, std::function<void(bool)> changed) override {
        _timers.cancel(_timer);
        _timer = _timers.after(20.0, [changed = std::move(changed)] { changed(true); });
    }

  private:
    pf::Timers& _timers;
    pf::Timers::Id _timer = 0;
};

/// Takes the game's own "--settings FILE" out of `args`; false with `error` when it has no
/// value.
bool takeSettingsFlag(std::vector<std::string>& args, std::filesystem::path& settings,
                      std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--settings") {
            continue;
        }
        if (i + 1 >= args.size()) {
            error = "--settings wants a file";
            return false;
        }
        settings = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        --i;
    }
    return true;
}

/// The game on an engine: the services the settings choose, the application root and the
/// autopilot, for as long as it is played. Ending it saves what was earned.
class Game {
  public:
    Game(pf::Engine& engine, const std::filesystem::path& settingsFile, bool autopilot)
        : _engine(engine) {
        pf::ServiceSettings settings = pf::ServiceSettings::load(settingsFile);
        std::unique_ptr<pf::GameServices> services;
        pf::LocalGameServices* local = nullptr;
        if (settings.gameService == pf::ServiceSettings::GameServiceKind::Local) {
            auto made = std::make_unique<pf::LocalGameServices>(engine.timers(), engine.storeDir());
            local = made.get();
            services = std::move(made);
        } else {
            services = std::make_unique<pf::UnsupportedGameServices>();
        }
        std::unique_ptr<pf::Advertising> advertising;
        const bool developerAds =
            settings.advertising == pf::ServiceSettings::AdvertisingKind::Developer;
        if (developerAds) {
            advertising =
                std::make_unique<pf::DeveloperAdvertising>(engine, settings.developerBannerPx);
        } else {
            advertising = std::make_unique<pf::UnsupportedAdvertising>();
        }
        _main = std::make_unique<pf::Main>(engine, std::move(services), std::move(advertising),
                                           std::move(settings));
        pf::Main& main = *_main;
        if (developerAds) {
            main.setReachability(std::make_unique<DesktopReachability>(engine.timers()));
        }
        if (local != nullptr) {
            local->showBoard = [&main](const std::string& id,
                                       const std::vector<pf::LocalGameServices::Score>& best) {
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
            _autopilot = std::make_unique<pf::Autopilot>(engine);
        }
    }
    ~Game() {
        _engine.dumpExtra = nullptr;
        _autopilot.reset();
        _main.reset();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

  private:
    pf::Engine& _engine;
    std::unique_ptr<pf::Main> _main;
    std::unique_ptr<pf::Autopilot> _autopilot;
};

/// The binary's status once the game has ended: 1 when a file asked for was not written.
int exitStatus(pf::Engine& engine) {
    if (const int failed = engine.automation().failedWrites(); failed != 0) {
        std::fprintf(stderr, "pinkflight: %d of the files asked for could not be written\n",
                     failed);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::filesystem::path settingsFile;
    if (!takeSettingsFlag(args, settingsFile, error)) {
        std::fprintf(stderr, "pinkflight: %s\n", error.c_str());
        return 2;
    }
    auto cl = pf::CommandLine::parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "pinkflight: %s\n", error.c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(pf::CommandLine::usage(), stdout);
        std::fputs(
            "  --settings FILE   service settings (default: settings.json beside the game)\n",
            stdout);
        return 0;
    }
    std::vector<pf::ScriptEvent> script;
    if (!cl->script.empty()) {
        std::error_code ec;
        if (std::filesystem::is_directory(cl->script, ec)) {
            std::fprintf(stderr, "pinkflight: the script %s is a folder, not a file\n",
                         cl->script.string().c_str());
            return 2;
        }
        std::ifstream in(cl->script, std::ios::binary);
        std::stringstream text;
        if (in) {
            text << in.rdbuf();
        }
        if (!in || in.bad()) {
            std::fprintf(stderr, "pinkflight: cannot read the script %s\n",
                         cl->script.string().c_str());
            return 2;
        }
        if (!pf::ScriptEvent::parseAll(text.str(), script, error)) {
            std::fprintf(stderr, "pinkflight: %s: %s\n", cl->script.string().c_str(),
                         error.c_str());
            return 2;
        }
    }

    cl->engine.assetRoot = installDir();
    // On the heap: in a browser the engine outlives main().
    auto enginePtr = std::make_unique<pf::Engine>(cl->engine);
    pf::Engine& engine = *enginePtr;
    if (!engine.start()) {
        return 1;
    }
    if (!cl->record.empty() && !engine.record(cl->record)) {
        return 2;
    }
    engine.setScript(std::move(script));
    for (const auto& [frame, path] : cl->screenshots) {
        engine.screenshotAt(frame, path);
    }
    for (const auto& [frame, path] : cl->dumps) {
        engine.dumpAt(frame, path);
    }
    if (cl->frames != 0) {
        engine.stopAfter(cl->frames);
    }
    engine.automation().exitAt(cl->exitAt);
    if (settingsFile.empty()) {
        settingsFile = cl->engine.assetRoot / "settings.json";
    }
    auto game = std::make_unique<Game>(engine, settingsFile, cl->autopilot);
    if constexpr (pf::WebPlatform::kBrowser) {
        // The browser drives the frames from here; main() returns with everything alive.
        std::shared_ptr<pf::Engine> kept(std::move(enginePtr));
        std::shared_ptr<Game> played(std::move(game));
        pf::WebPlatform::run(engine,
                             [kept = std::move(kept), played = std::move(played)]() mutable {
                                 played.reset();
                                 const int status = exitStatus(*kept);
                                 kept.reset();
                                 return status;
                             });
        return 0;
    } else {
        engine.run();
        game.reset();
        return exitStatus(engine);
    }
}
