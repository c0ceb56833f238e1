/*
 * Sends lines of all three levels through write(), which hands them to the installed sink or,
 * without one, to SDL.
 */
#include "Log.h"

#include <SDL.h>

#include <mutex>
#include <utility>

namespace pf {

namespace {

// Built on the first call, so logging works even from another file's static initialiser.
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}

}  // namespace

void Log::info(const std::string& line) {
    write(LogLevel::Info, line);
}
void Log::warning(const std::string& line) {
    write(LogLevel::Warning, line);
}
void Log::error(const std::string& line) {
    write(LogLevel::Error, line);
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    return std::exchange(currentSink(), std::move(sink));
}

void Log::write(LogLevel level, const std::string& line) {
    // Copied under the lock and called after it is let go: a sink that logs or calls setSink()
    // itself would otherwise lock the same mutex twice.
    Sink sink;
    {
        std::lock_guard lock(sinkMutex());
        sink = currentSink();
    }
    if (sink) {
        sink(level, line);
        return;
    }
    switch (level) {
        case LogLevel::Info:
            // The line goes in as an argument, so a % in it is not read as a format.
            SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
            break;
        case LogLevel::Warning:
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
            break;
        case LogLevel::Error:
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
            break;
    }
}

}  // namespace pf
