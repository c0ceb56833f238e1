/*
 * Wraps one engine for tests: a store folder unique to this object is made first, the engine is
 * built and started on it, and simulated time moves on only through step() calls.
 */
#include "Harness.h"

#include <atomic>
#include <cmath>
#include <system_error>

#include <unistd.h>

namespace pf {

namespace {
std::filesystem::path freshFolder() {
    static std::atomic<int> counter{0};
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        base = ".";
    }
    // The process id keeps parallel test runs apart, the counter several harnesses within one
    // process.
    const auto dir = base / ("pinkflight-harness-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter++));
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}
}  // namespace

Harness::Harness(const std::filesystem::path& assetRoot, EngineConfig config)
    : _storeDir(freshFolder()) {
    config.headless = true;
    config.virtualClock = true;
    config.storeDir = _storeDir;
    config.assetRoot = assetRoot;
    _engine = std::make_unique<Engine>(config);
    _started = _engine->start();
}

Harness::~Harness() {
    // As a member the engine would outlive this body, so it is destroyed before its folder goes.
    _engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(_storeDir, ec);
}

void Harness::tap(float x, float y) {
    _engine->pointerDown(x, y);
    _engine->step();
    _engine->pointerUp();
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        _engine->step();
    }
}

void Harness::ms(double ms) {
    // The tiny subtraction absorbs rounding: a quotient of 3.0000000001 runs 3 frames, 3.2 runs 4.
    frames(static_cast<int>(std::ceil(ms / Engine::kFrameMs - 1e-9)));
}

}  // namespace pf
