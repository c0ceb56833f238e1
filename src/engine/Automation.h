#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ScriptEvent.h"

namespace pf {

/// Drives and records a session from outside, frame by frame: the input script, the
/// recorder, the screenshots and dumps asked for by frame, and the frame limit. It knows
/// nothing of the engine: the engine asks it what is due and does the work itself.
/// Frames are counted as the engine counts them, the first step being frame 1.
class Automation {
  public:
    /// Moments of a session that the game reports and that the session can end at.
    enum class Moment {
        None,
        HomeShown,  ///< the first frame of the home screen has been presented
        HomeReady,  ///< the home screen's buttons accept touches
    };
    /// "home-shown", "home-ready" ("none" for None).
    static const char* name(Moment moment);
    /// The moment of a name(); nullopt for any other text.
    static std::optional<Moment> parseMoment(const std::string& text);

    Automation() = default;
    /// Closes the record file.
    ~Automation();
    Automation(const Automation&) = delete;
    Automation& operator=(const Automation&) = delete;

    /// Replaces the script; events are played in the order given (ScriptEvent::parseAll
    /// sorts them by frame).
    void setScript(const std::vector<ScriptEvent>& events) {
        _script.assign(events.begin(), events.end());
    }
    /// Takes the script's next event if it is due at `frame` (or late), so that a caller
    /// plays every due event, in order, by calling until nullopt.
    std::optional<ScriptEvent> nextDue(std::uint64_t frame);

    /// Writes every event noted from here on to `path`, one script line each, flushed at
    /// once. False (logged) when the file cannot be written; a line that cannot be written
    /// later (a full disk) is logged once and counted in failedWrites().
    bool record(const std::filesystem::path& path);
    /// An input event of `frame`, for the record; nothing without one.
    void note(std::uint64_t frame, ScriptEvent::Kind kind, float x = 0.0f, float y = 0.0f);
    /// `e` at `frame`, whatever frame it carries.
    void note(std::uint64_t frame, ScriptEvent e);

    void screenshotAt(std::uint64_t frame, std::filesystem::path path) {
        _shots.emplace(frame, std::move(path));
    }
    void dumpAt(std::uint64_t frame, std::filesystem::path path) {
        _dumps.emplace(frame, std::move(path));
    }
    /// Takes the screenshots due at `frame` with `shoot`, then writes the dumps due then
    /// with what `dump` returns, as indented JSON. A screenshot or dump that cannot be
    /// written is logged and counted in failedWrites().
    void capture(std::uint64_t frame,
                 const std::function<bool(const std::filesystem::path&)>& shoot,
                 const std::function<nlohmann::json()>& dump);

    /// Screenshots, dumps and record files asked for that could not be written in full.
    [[nodiscard]] int failedWrites() const { return _failedWrites; }

    /// Ends the session after `frames` frames; 0 never ends it.
    void stopAfter(std::uint64_t frames) { _frameLimit = frames; }
    /// Whether the session should end after `frame`.
    [[nodiscard]] bool limitReached(std::uint64_t frame) const {
        return _frameLimit != 0 && frame >= _frameLimit;
    }

    /// Ends the session at `moment` (None: never).
    void exitAt(Moment moment) { _exitAt = moment; }
    /// The game says that `moment` has come; it may say so more than once. When the session
    /// was asked to end there, this writes the moment's name and a newline to standard output
    /// and ends the process at once with status 0: nothing is saved or torn down, so that
    /// what a fresh process is timed to is the moment itself. The status is 1 instead when a
    /// file asked for could not be written.
    void reached(Moment moment) const;

  private:
    std::deque<ScriptEvent> _script;
    std::FILE* _recordFile = nullptr;
    std::filesystem::path _recordPath;
    std::multimap<std::uint64_t, std::filesystem::path> _shots;
    std::multimap<std::uint64_t, std::filesystem::path> _dumps;
    std::uint64_t _frameLimit = 0;
    Moment _exitAt = Moment::None;
    int _failedWrites = 0;
    bool _recordFailed = false;  ///< the record file's failure is counted once
};

}  // namespace pf
