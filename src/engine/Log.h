#pragma once

#include <functional>
#include <string>

namespace pf {

enum class LogLevel { Info, Warning, Error };

/// The game's log. Lines go to SDL_Log (logcat on Android, stderr on the desktop) unless a
/// sink is installed; tests install one to read what was logged.
class Log {
  public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void info(const std::string& line);
    static void warning(const std::string& line);
    static void error(const std::string& line);

    /// Replaces the output; an empty sink restores SDL_Log. Returns the previous sink.
    static Sink setSink(Sink sink);

  private:
    static void write(LogLevel level, const std::string& line);
};

}  // namespace pf
