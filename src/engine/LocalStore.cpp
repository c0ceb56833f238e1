#include "LocalStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "Log.h"

namespace pf {

namespace {

const nlohmann::json kNull;

/// Reads a whole file through SDL (so it also works where files live in an archive).
bool readFile(const std::filesystem::path& path, std::string& out) {
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    if (rw == nullptr) {
        return false;
    }
    out.clear();
    char buffer[8192];
    std::size_t n = 0;
    while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) {
        out.append(buffer, n);
    }
    SDL_RWclose(rw);
    return true;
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
    : dir_(std::move(dir)), name_(std::move(name)), file_(dir_ / (name_ + ".json")) {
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
    const auto it = data_.find(key);
    return it == data_.end() ? kNull : *it;
}

void LocalStore::load() {
    std::string text;
    if (!readFile(file_, text)) {
        return;  // a first start: nothing stored yet
    }
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        setDamagedAside("it does not parse");
        return;
    }
    if (!parsed.is_object()) {
        setDamagedAside("it does not hold an object");
        return;
    }
    data_ = std::move(parsed);
}

void LocalStore::setDamagedAside(const std::string& reason) {
    std::error_code ec;
    std::filesystem::path aside = file_;
    aside += ".damaged";
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file_;
        aside += ".damaged-" + std::to_string(n);
    }
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        Log::error("Local store \"" + name_ + "\" is damaged (" + reason +
                   ") and could not be set aside: " + ec.message() + "; starting empty");
    } else {
        setAside_ = aside;
        Log::error("Local store \"" + name_ + "\" is damaged (" + reason + "); set aside as " +
                   aside.string() + ", starting empty");
    }
    data_ = nlohmann::json::object();
}

bool LocalStore::flush() {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const std::string bytes = data_.dump();
    std::filesystem::path temp = file_;
    temp += ".tmp";
    auto fail = [&](const char* step) {
        Log::error("Local store \"" + name_ + "\" not saved: " + step +
                   " failed: " + std::strerror(errno));
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        ::unlink(temp.c_str());
        return fail("rename");
    }
    // The rename itself is durable only once the folder is synced.
    const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace pf
