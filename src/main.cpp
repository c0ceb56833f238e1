// The game binary: parses the flags, starts the engine on the generated assets and runs.

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/WebPlatform.h"

namespace {

// The path SDL returns belongs to the caller, so it is copied into `dir` before SDL_free releases
// it. When SDL has no base path (null), the working directory stands in.
std::filesystem::path installDir() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        return std::filesystem::current_path();
    }
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

/// Takes the game's own "--settings FILE" out of `args`; false with `error` when it has no
/// value.
bool takeSettingsFlag(std::vector<std::string>& args, std::filesystem::path& settings,
                      std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--settings") {
            continue;
        }
        // The flag needs a following argument, but any text will do: "--settings --help" takes
        // "--help" as the file name.
        if (i + 1 >= args.size()) {
            error = "--settings wants a file";
            return false;
        }
        // A repeated flag overwrites the earlier value, so the last one wins.
        settings = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        // The erase moved the next argument into slot i, so the loop must look at i again. At i =
        // 0 the unsigned index wraps round and the loop's ++i brings it back to 0.
        --i;
    }
    return true;
}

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

// Exit statuses: 0 after a normal end or --help, 1 when the engine does not start or a requested
// file was not written, 2 when the flags, the script or the recording are refused.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::filesystem::path settingsFile;
    // Must run before CommandLine::parse, which then gets only the remaining arguments.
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
        // Some platforms open a folder as a stream and fail only on reading, hence a check of its
        // own. With `ec` a failed lookup does not throw; it answers false, and a missing file is
        // reported by the open below.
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
        // An empty script passes here: inserting no characters sets the fail bit on `text`, not on
        // `in`, and parseAll gets an empty string.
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

    // Set before the engine is built from cl->engine; the default settings path below starts from
    // the same folder.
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
    // 0 frames means no limit is set.
    if (cl->frames != 0) {
        engine.stopAfter(cl->frames);
    }
    engine.automation().exitAt(cl->exitAt);
    // Also true for an empty value given to --settings, which therefore picks the default file.
    if (settingsFile.empty()) {
        settingsFile = cl->engine.assetRoot / "settings.json";
    }
    auto game = std::make_unique<pf::Game>(engine, settingsFile, cl->autopilot);
    if constexpr (pf::WebPlatform::kBrowser) {
        // The browser drives the frames from here; main() returns with everything alive.
        std::shared_ptr<pf::Engine> kept(std::move(enginePtr));
        std::shared_ptr<pf::Game> played(std::move(game));
        pf::WebPlatform::run(engine,
                             [kept = std::move(kept), played = std::move(played)]() mutable {
                                 // The game is destroyed while its engine still exists, and the
                                 // status is read before the engine goes. WebPlatform has dropped
                                 // its own engine pointer by the time it calls this.
                                 played.reset();
                                 const int status = exitStatus(*kept);
                                 kept.reset();
                                 return status;
                             });
        return 0;
    } else {
        engine.run();
        // Same order as in the browser branch: game first, then the status from the living engine.
        game.reset();
        return exitStatus(engine);
    }
}
