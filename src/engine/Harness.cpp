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
    const auto dir = base / ("pinkflight-harness-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter++));
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}
}  // namespace

Harness::Harness(const std::filesystem::path& assetRoot, EngineConfig config)
    : storeDir_(freshFolder()) {
    config.headless = true;
    config.virtualClock = true;
    config.storeDir = storeDir_;
    config.assetRoot = assetRoot;
    engine_ = std::make_unique<Engine>(config);
    started_ = engine_->start();
}

Harness::~Harness() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(storeDir_, ec);
}

void Harness::tap(float x, float y) {
    engine_->pointerDown(x, y);
    engine_->step();
    engine_->pointerUp();
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine_->step();
    }
}

void Harness::ms(double ms) {
    frames(static_cast<int>(std::ceil(ms / Engine::kFrameMs - 1e-9)));
}

}  // namespace pf
