#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

#include "Engine.h"

namespace pf {

/// Drives the engine in-process the way a player would, for tests: headless, on the
/// virtual clock, with a fresh temporary store folder that is removed afterwards.
/// Coordinates are stage points; time moves only when frames() or ms() is called.
class Harness {
  public:
    /// `assetRoot` holds assets/{n}x and sounds. The config's other fields are kept, except
    /// that the harness is always headless, virtual and has its own store folder.
    explicit Harness(const std::filesystem::path& assetRoot, EngineConfig config = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Engine& engine() { return *engine_; }
    [[nodiscard]] const std::filesystem::path& storeDir() const { return storeDir_; }
    [[nodiscard]] bool started() const { return started_; }

    /// A finger down now and up one frame later.
    void tap(float x, float y);
    void press(float x, float y) { engine_->pointerDown(x, y); }
    void move(float x, float y) { engine_->pointerMove(x, y); }
    void release() { engine_->pointerUp(); }
    void backKey() { engine_->pressBack(); }
    void deactivate() { engine_->deactivate(); }
    void activate() { engine_->activate(); }

    /// Runs `n` frames.
    void frames(int n);
    /// Runs the frames that cover `ms` milliseconds (rounded up).
    void ms(double ms);

    [[nodiscard]] nlohmann::json dump() const { return engine_->dump(); }
    bool screenshot(const std::filesystem::path& path) { return engine_->screenshot(path); }

  private:
    std::filesystem::path storeDir_;
    std::unique_ptr<Engine> engine_;
    bool started_ = false;
};

}  // namespace pf
