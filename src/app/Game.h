#pragma once

#include <filesystem>
#include <memory>

namespace pf {

class Autopilot;
class Engine;
class Main;

/// The game on an engine: the services the settings choose, the application root and the
/// autopilot, for as long as it is played. Ending it saves what was earned.
class Game {
  public:
    Game(Engine& engine, const std::filesystem::path& settingsFile, bool autopilot);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

  private:
    Engine& _engine;
    std::unique_ptr<Main> _main;
    std::unique_ptr<Autopilot> _autopilot;
};

}  // namespace pf
