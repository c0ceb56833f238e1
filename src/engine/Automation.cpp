#include "Automation.h"

#include <cstdlib>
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
    std::fflush(stdout);
    std::_Exit(0);
}

Automation::~Automation() {
    if (_recordFile != nullptr) {
        std::fclose(_recordFile);
    }
}

std::optional<ScriptEvent> Automation::nextDue(std::uint64_t frame) {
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
    _recordFile = std::fopen(path.string().c_str(), "w");
    if (_recordFile == nullptr) {
        Log::error("Cannot write the record file " + path.string());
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
    std::fprintf(_recordFile, "%s\n", e.format().c_str());
    std::fflush(_recordFile);
}

void Automation::capture(std::uint64_t frame,
                         const std::function<bool(const std::filesystem::path&)>& shoot,
                         const std::function<nlohmann::json()>& dump) const {
    for (auto [it, end] = _shots.equal_range(frame); it != end; ++it) {
        shoot(it->second);
    }
    for (auto [it, end] = _dumps.equal_range(frame); it != end; ++it) {
        std::FILE* f = std::fopen(it->second.string().c_str(), "w");
        if (f == nullptr) {
            Log::error("Cannot write the dump " + it->second.string());
            continue;
        }
        const std::string text = dump().dump(2);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fputc('\n', f);
        std::fclose(f);
    }
}

}  // namespace pf
