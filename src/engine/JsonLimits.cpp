/*
 * Guards the way from a file of unknown origin to a JSON value and to a log line. Reading checks
 * the file's type and size before opening it, then checks the byte count again afterwards; parsing
 * refuses deep nesting while the document is being built; describing shortens a value for display.
 * Failures come back as a result code or a discarded value, with the reason in `why`, worded to
 * follow the file's name in a message. The functions keep no state between calls.
 */
#include "JsonLimits.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace pf {

namespace {

namespace fs = std::filesystem;

const char* kindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::fifo:
            return "a FIFO";
        case fs::file_type::character:
            return "a character device";
        case fs::file_type::block:
            return "a block device";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "something other than a regular file";
    }
}

std::string count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

JsonLimits::ReadResult JsonLimits::readFile(const fs::path& path, std::string& out,
                                            std::string& why) {
    out.clear();
    why.clear();
    // status() follows links: a link to a regular file is read, a link to a device is not.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before `ec`, because status() may set an error for a missing path too, and a missing
    // file has its own result.
    if (status.type() == fs::file_type::not_found) {
        return ReadResult::Missing;
    }
    if (ec) {
        why = "its type cannot be read: " + ec.message();
        return ReadResult::Unreadable;
    }
    if (status.type() != fs::file_type::regular) {
        // Opening a FIFO would wait for a writer; a device may never end.
        why = std::string("it is ") + kindOf(status.type());
        return ReadResult::Unreadable;
    }
    // Used twice: to refuse a large file unopened, and after the loop to notice a short read.
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        why = "its size cannot be read: " + ec.message();
        return ReadResult::Unreadable;
    }
    if (size > kMaxFileBytes) {
        why = "it holds " + std::to_string(size) + " bytes, more than the " +
              std::to_string(kMaxFileBytes) + " accepted";
        return ReadResult::Unreadable;
    }

    // Cleared so that an errno left by an earlier call is not reported as the reason; if it is
    // still 0 after the failure, SDL's own message is used.
    errno = 0;
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    if (rw == nullptr) {
        why = std::string("it cannot be opened: ") +
              (errno != 0 ? std::strerror(errno) : SDL_GetError());
        return ReadResult::Unreadable;
    }
    char buffer[8192];
    std::size_t n = 0;
    // One byte past the limit tells a file that grew since its size was read.
    while (out.size() <= kMaxFileBytes && (n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) {
        out.append(buffer, n);
    }
    SDL_RWclose(rw);
    if (out.size() > kMaxFileBytes) {
        out.clear();
        why = "it grew past the " + std::to_string(kMaxFileBytes) + " bytes accepted";
        return ReadResult::Unreadable;
    }
    // SDL_RWread answers 0 both at the end and on an error: a short read is an error.
    if (out.size() < size) {
        // The message needs out.size(), so it is built before the clear. Whenever the result is
        // Unreadable, `out` is left empty and never holds part of a file.
        why = "only " + std::to_string(out.size()) + " of its " + std::to_string(size) +
              " bytes could be read";
        out.clear();
        return ReadResult::Unreadable;
    }
    return ReadResult::Read;
}

nlohmann::json JsonLimits::parse(const std::string& text, std::string& why) {
    why.clear();
    bool tooDeep = false;
    // `depth` is the number of lists and maps around the one that starts; anything inside
    // one that is refused is skipped without being built.
    const auto limit = [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        // The outermost list or map starts at depth 0, so 64 nested levels pass and the start of
        // the 65th, at depth 64, is refused.
        if (opens && depth >= kMaxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    // The final false turns exceptions off: a syntax error gives a discarded value instead of a
    // throw.
    nlohmann::json parsed = nlohmann::json::parse(text, limit, false);
    if (parsed.is_discarded()) {
        why = "it does not parse";
        return parsed;
    }
    // The parser drops a refused part and still returns the rest as a valid value, so only this
    // flag tells that something was left out. A text that is also malformed has already been
    // reported as not parsing.
    if (tooDeep) {
        why = "it nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return parsed;
}

std::string JsonLimits::describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
        case nlohmann::json::value_t::boolean:
            return std::string(value.type_name()) + " " + value.dump();
        case nlohmann::json::value_t::string: {
            const std::string& s = value.get_ref<const std::string&>();
            std::string shown = "string \"";
            std::size_t chars = 0;
            std::size_t i = 0;
            // `i` counts bytes and `chars` counts characters; the limit applies to characters, so
            // a two-byte letter shows as one '?' and uses up one of the 24.
            for (; i < s.size() && chars < kPreviewChars; ++i) {
                const auto c = static_cast<unsigned char>(s[i]);
                if ((c & 0xC0u) == 0x80u) {
                    continue;  // the rest of a UTF-8 character already shown as '?'
                }
                ++chars;
                shown += c >= ' ' && c <= '~' && c != '"' && c != '\\' ? static_cast<char>(c) : '?';
            }
            // Steps over the remaining bytes of the last character shown, so that a text that fits
            // exactly is not marked as cut: 24 two-byte letters stop the loop at byte 47, and this
            // moves on to 48, the end.
            while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0u) == 0x80u) {
                ++i;
            }
            shown += '"';
            // A text of 30 ASCII letters shows its first 24, then "... (30 bytes)".
            if (i < s.size()) {
                shown += "... (" + count(s.size(), "byte", "bytes") + ")";
            }
            return shown;
        }
        case nlohmann::json::value_t::array:
            return "array of " + count(value.size(), "item", "items");
        case nlohmann::json::value_t::object:
            return "object of " + count(value.size(), "key", "keys");
        default:
            return value.type_name();
    }
}

}  // namespace pf
