#include "LocalStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "JsonLimits.h"
#include "Log.h"
#include "WebPlatform.h"

namespace pf {

namespace {

namespace fs = std::filesystem;

const nlohmann::json kNull;

/// Renames `file` to FILE.damaged, or FILE.damaged-N when that name is taken; returns the new
/// name, or an empty path (with `ec` set) when the rename fails.
fs::path moveAside(const fs::path& file, std::error_code& ec) {
    fs::path aside = file;
    aside += ".damaged";
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = file;
        aside += ".damaged-" + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    return ec ? fs::path() : aside;
}

/// Where saves go while `file` is unusable and cannot be set aside.
fs::path sideFileOf(const fs::path& file) {
    fs::path side = file;
    side += ".unsaved";
    return side;
}

/// The store object held in `file`; `why` says what is wrong when there is none.
std::optional<nlohmann::json> readStore(const fs::path& file, JsonLimits::ReadResult& result,
                                        std::string& why) {
    std::string text;
    result = JsonLimits::readFile(file, text, why);
    if (result != JsonLimits::ReadResult::Read) {
        return std::nullopt;
    }
    nlohmann::json parsed = JsonLimits::parse(text, why);
    if (parsed.is_discarded()) {
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        why = "it does not hold an object";
        return std::nullopt;
    }
    return parsed;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

LocalStore::LocalStore(std::filesystem::path dir, std::string name)
    : _dir(std::move(dir)), _name(std::move(name)), _file(_dir / (_name + ".json")) {
    load();
}

std::filesystem::path LocalStore::defaultDir() {
    char* path = SDL_GetPrefPath("PinkFlight", "PinkFlight");
    if (path == nullptr) {
        return {};
    }
    std::filesystem::path dir(path);
    SDL_free(path);
    return dir;
}

const nlohmann::json& LocalStore::get(const std::string& key) const {
    const auto it = _data.find(key);
    return it == _data.end() ? kNull : *it;
}

void LocalStore::load() {
    JsonLimits::ReadResult result{};
    std::string why;
    std::optional<nlohmann::json> stored = readStore(_file, result, why);
    if (stored) {
        _data = std::move(*stored);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(sideFileOf(_file), ec))) {
            // The file came back without ever being set aside: nothing to merge, and the side
            // save stays for whoever recovers it.
            Log::warning("Local store \"" + _name + "\" loaded; " + sideFileOf(_file).string() +
                         ", saved while it could not be read, is kept beside it");
        }
        return;
    }
    switch (result) {
        case JsonLimits::ReadResult::Missing:
            return;  // a first start: nothing stored yet
        case JsonLimits::ReadResult::Unreadable:
            setDamagedAside("cannot be read (" + why + ")");
            return;
        case JsonLimits::ReadResult::Read:
            setDamagedAside("is damaged (" + why + ")");
            return;
    }
}

void LocalStore::setDamagedAside(const std::string& problem) {
    _data = nlohmann::json::object();
    const fs::path side = sideFileOf(_file);
    std::error_code ec;
    const fs::path aside = moveAside(_file, ec);
    if (aside.empty()) {
        // Left in place, the file must not be written over: it may hold all the progress.
        _sideFile = side;
        Log::error("Local store \"" + _name + "\" " + problem + " and could not be set aside (" +
                   ec.message() + "); it is left untouched and saves go to " + side.string());
        if (!takeSideFile(side)) {
            Log::warning("Local store \"" + _name + "\" starts empty");
        }
        return;
    }
    _setAside = aside;
    Log::error("Local store \"" + _name + "\" " + problem + "; set aside as " + aside.string());
    // Saves of earlier starts, when the file could not be set aside, carry on from there.
    if (!takeSideFile(side)) {
        Log::warning("Local store \"" + _name + "\" starts empty");
        return;
    }
    fs::rename(side, _file, ec);
    if (ec) {
        Log::warning("Local store \"" + _name + "\": " + side.string() +
                     " could not become its file (" + ec.message() + "); the next save writes it");
    }
}

bool LocalStore::takeSideFile(const fs::path& side) {
    JsonLimits::ReadResult result{};
    std::string why;
    std::optional<nlohmann::json> stored = readStore(side, result, why);
    if (stored) {
        _data = std::move(*stored);
        Log::warning("Local store \"" + _name + "\" continues from " + side.string());
        return true;
    }
    if (result == JsonLimits::ReadResult::Missing) {
        return false;
    }
    std::error_code ec;
    const fs::path aside = moveAside(side, ec);
    Log::error("Local store \"" + _name + "\": " + side.string() + " is unusable too (" + why +
               ")" + (aside.empty() ? "" : "; set aside as " + aside.string()));
    return false;
}

bool LocalStore::flush() {
    std::error_code ec;
    std::filesystem::create_directories(_dir, ec);
    const std::string bytes = _data.dump();
    const fs::path target = savesTo();
    fs::path temp = target;
    temp += ".tmp";
    auto fail = [&](const char* step) {
        Log::error("Local store \"" + _name + "\" not saved: " + step +
                   " failed: " + std::strerror(errno));
        return false;
    };
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EISDIR) {
        // Something else made a folder where the save is written first: set it aside once,
        // or every save would fail the same way.
        const fs::path aside = moveAside(temp, ec);
        if (aside.empty()) {
            Log::error("Local store \"" + _name + "\" not saved: " + temp.string() +
                       " is a folder and could not be set aside (" + ec.message() + ")");
            return false;
        }
        Log::warning("Local store \"" + _name + "\": the folder " + temp.string() +
                     " stood where saves are written; set aside as " + aside.string());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    if (fd < 0) {
        return fail("open");
    }
    if (!writeAll(fd, bytes)) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail("write");
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail("fsync");
    }
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return fail("close");
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return fail("rename");
    }
    if (!_sideFile.empty() && !_sideSaveLogged) {
        _sideSaveLogged = true;
        Log::warning("Local store \"" + _name + "\" saved to " + target.string() +
                     ", beside its unusable file");
    }
    // The rename itself is durable only once the folder is synced.
    const int dirFd = ::open(_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    WebPlatform::storeWritten();
    return true;
}

}  // namespace pf
