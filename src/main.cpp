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
#include "progress/UserDataManager.h"
#include "run/Autopilot.h"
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

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = pf::CommandLine::parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "pinkflight: %s\n", error.c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(pf::CommandLine::usage(), stdout);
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
    pf::Engine engine(cl->engine);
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
    {
        pf::Main main(engine, std::make_unique<pf::UnsupportedGameServices>(),
                      std::make_unique<pf::UnsupportedAdvertising>(),
                      pf::ServiceSettings::load(cl->engine.assetRoot / "settings.json"));
        engine.dumpExtra = [&main](nlohmann::json& out) { main.dump(out); };
        main.start();
        std::unique_ptr<pf::Autopilot> autopilot;
        if (cl->autopilot) {
            autopilot = std::make_unique<pf::Autopilot>(engine);
        }
        engine.run();
        engine.dumpExtra = nullptr;
    }
    if (const int failed = engine.automation().failedWrites(); failed != 0) {
        std::fprintf(stderr, "pinkflight: %d of the files asked for could not be written\n",
                     failed);
        return 1;
    }
    return 0;
}
