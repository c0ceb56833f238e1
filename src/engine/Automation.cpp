#include "Automation.h"

#include <string>

#include "Log.h"

namespace pf {

Automation::~Automation() {
    if (recordFile_ != nullptr) {
        std::fclose(recordFile_);
    }
}

std::optional<ScriptEvent> Automation::nextDue(std::uint64_t frame) {
    if (script_.empty() || script_.front().frame > frame) {
        return std::nullopt;
    }
    const ScriptEvent e = script_.front();
    script_.pop_front();
    return e;
}

bool Automation::record(const std::filesystem::path& path) {
    if (recordFile_ != nullptr) {
        std::fclose(recordFile_);
    }
    recordFile_ = std::fopen(path.string().c_str(), "w");
    if (recordFile_ == nullptr) {
        Log::error("Cannot write the record file " + path.string());
        return false;
    }
    return true;
}

void Automation::note(std::uint64_t frame, ScriptEvent::Kind kind, float x, float y) {
    if (recordFile_ == nullptr) {
        return;
    }
    const ScriptEvent e{frame, kind, x, y};
    std::fprintf(recordFile_, "%s\n", e.format().c_str());
    std::fflush(recordFile_);
}

void Automation::capture(std::uint64_t frame,
                         const std::function<bool(const std::filesystem::path&)>& shoot,
                         const std::function<nlohmann::json()>& dump) const {
    for (auto [it, end] = shots_.equal_range(frame); it != end; ++it) {
        shoot(it->second);
    }
    for (auto [it, end] = dumps_.equal_range(frame); it != end; ++it) {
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
