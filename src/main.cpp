// The game binary: parses the flags, starts the engine on the generated assets and runs.

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/PreviewState.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Log.h"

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
        std::ifstream in(cl->script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "pinkflight: cannot read the script %s\n",
                         cl->script.string().c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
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
    const auto loaded = engine.loadAssets();
    pf::Log::info("Loaded " + std::to_string(loaded.frames) + " pictures, " +
                  std::to_string(loaded.fonts) + " fonts and " + std::to_string(loaded.sounds) +
                  " sounds at " + std::to_string(engine.assetScale()) + "x");
    engine.keepAwake(true);
    engine.setState(std::make_shared<pf::PreviewState>());
    engine.run();
    return 0;
}
