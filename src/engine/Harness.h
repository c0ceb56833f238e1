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

    Engine& engine() { return *_engine; }
    [[nodiscard]] const std::filesystem::path& storeDir() const { return _storeDir; }
    [[nodiscard]] bool started() const { return _started; }

    /// A finger down now and up one frame later.
    void tap(float x, float y);
    void press(float x, float y) { _engine->pointerDown(x, y); }
    void move(float x, float y) { _engine->pointerMove(x, y); }
    void release() { _engine->pointerUp(); }
    void backKey() { _engine->pressBack(); }
    void key(GameKey k, bool pressed) { _engine->pressKey(k, pressed); }
    void deactivate() { _engine->deactivate(); }
    void activate() { _engine->activate(); }

    /// Runs `n` frames.
    void frames(int n);
    /// Runs the frames that cover `ms` milliseconds (rounded up).
    void ms(double ms);

    [[nodiscard]] nlohmann::json dump() const { return _engine->dump(); }
    bool screenshot(const std::filesystem::path& path) { return _engine->screenshot(path); }

  private:
    std::filesystem::path _storeDir;
    std::unique_ptr<Engine> _engine;
    bool _started = false;
};

}  // namespace pf
