/*
 * Holds what a scripted session is to do at which frame, and counts the files it failed to write.
 * The caller passes in its frame number: nextDue() hands out input from the front of a queue,
 * note() appends input to the record, and capture() writes the files booked for that frame.
 * Failures in any of them add to _failedWrites, which reached() turns into the exit status.
 */
#include "Automation.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Log.h"

namespace pf {

const char* Automation::name(Moment moment) {
    switch (moment) {
        case Moment::HomeShown:
            return "home-shown";
        case Moment::HomeReady:
            return "home-ready";
        case Moment::None:
            break;
    }
    return "none";
}

std::optional<Automation::Moment> Automation::parseMoment(const std::string& text) {
    // None is not tried, so the text "none" gives nullopt like any unknown word.
    for (const Moment m : {Moment::HomeShown, Moment::HomeReady}) {
        if (text == name(m)) {
            return m;
        }
    }
    return std::nullopt;
}

void Automation::reached(Moment moment) const {
    if (moment == Moment::None || moment != _exitAt) {
        return;
    }
    std::printf("%s\n", name(moment));
    // _Exit flushes no streams and runs no destructors, so the name would be lost in a pipe
    // without this.
    std::fflush(stdout);
    std::_Exit(_failedWrites == 0 ? 0 : 1);
}

Automation::~Automation() {
    if (_recordFile != nullptr) {
        std::fclose(_recordFile);
    }
}

std::optional<ScriptEvent> Automation::nextDue(std::uint64_t frame) {
    // Only the front is looked at: an event queued behind a later one waits for it, even when its
    // own frame has passed.
    if (_script.empty() || _script.front().frame > frame) {
        return std::nullopt;
    }
    const ScriptEvent e = _script.front();
    _script.pop_front();
    return e;
}

bool Automation::record(const std::filesystem::path& path) {
    if (_recordFile != nullptr) {
        std::fclose(_recordFile);
    }
    _recordPath = path;
    // A new file may report its own failure once more; _failedWrites keeps its count across files.
    _recordFailed = false;
    _recordFile = std::fopen(path.string().c_str(), "w");
    if (_recordFile == nullptr) {
        Log::error("Cannot write the record file " + path.string() + ": " + std::strerror(errno));
        ++_failedWrites;
        return false;
    }
    return true;
}

void Automation::note(std::uint64_t frame, ScriptEvent::Kind kind, float x, float y) {
    ScriptEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    note(frame, e);
}

void Automation::note(std::uint64_t frame, ScriptEvent e) {
    if (_recordFile == nullptr) {
        return;
    }
    e.frame = frame;
    const bool ok =
        std::fprintf(_recordFile, "%s\n", e.format().c_str()) >= 0 && std::fflush(_recordFile) == 0;
    if (!ok && !_recordFailed) {
        _recordFailed = true;
        ++_failedWrites;
        Log::error("Could not write to the record file " + _recordPath.string() + ": " +
                   std::strerror(errno) + "; the record is incomplete");
    }
}

void Automation::capture(std::uint64_t frame,
                         const std::function<bool(const std::filesystem::path&)>& shoot,
                         const std::function<nlohmann::json()>& dump) {
    // Matches the exact frame, so a frame that is skipped loses its captures. Nothing is erased: a
    // second call with the same frame writes them again.
    for (auto [it, end] = _shots.equal_range(frame); it != end; ++it) {
        if (!shoot(it->second)) {
            ++_failedWrites;
        }
    }
    for (auto [it, end] = _dumps.equal_range(frame); it != end; ++it) {
        std::FILE* f = std::fopen(it->second.string().c_str(), "w");
        if (f == nullptr) {
            Log::error("Cannot write the dump " + it->second.string() + ": " +
                       std::strerror(errno));
            ++_failedWrites;
            continue;
        }
        const std::string text = dump().dump(2);
        bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        // The call stands left of `&& ok` so that it runs even after a failure; fclose below must
        // run in any case.
        ok = std::fputc('\n', f) != EOF && ok;
        ok = std::fflush(f) == 0 && ok;
        // Kept before fclose, which may change errno.
        const int err = errno;
        ok = std::fclose(f) == 0 && ok;
        if (!ok) {
            Log::error("Could not write the dump " + it->second.string() + ": " +
                       std::strerror(err != 0 ? err : errno));
            ++_failedWrites;
        }
    }
}

}  // namespace pf
