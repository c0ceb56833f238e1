#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace pf {

/// Limits on JSON that comes from outside the game (the player's store, settings files):
/// which files are read and how much of them, how deep a document may nest, and how much of
/// a value a log line may show. Past these limits the data counts as damaged: the writers
/// and the log never recurse through or copy out an unbounded value.
class JsonLimits {
  public:
    /// Deepest nesting of lists and maps accepted; the game's own files nest three deep.
    static constexpr int kMaxDepth = 64;
    /// Largest file read, in bytes; the player's store is a few kilobytes.
    static constexpr std::uintmax_t kMaxFileBytes = 4u * 1024u * 1024u;
    /// Characters of a text that a log line shows.
    static constexpr std::size_t kPreviewChars = 24;

    enum class ReadResult {
        Read,        ///< `out` holds the whole file
        Missing,     ///< nothing at the path (or a link to nothing)
        Unreadable,  ///< something is there but cannot be read; `why` says what
    };

    /// Reads `path` whole through SDL_RWops when it is a regular file (or a link to one) of at
    /// most kMaxFileBytes. Anything else (a folder, a FIFO, a device, an oversized file, an
    /// open or read error) is Unreadable and is never opened or read past the limit.
    static ReadResult readFile(const std::filesystem::path& path, std::string& out,
                               std::string& why);

    /// `text` parsed; a discarded value when it does not parse or nests deeper than
    /// kMaxDepth, with `why` saying which ("it does not parse", "it nests deeper than 64
    /// levels").
    static nlohmann::json parse(const std::string& text, std::string& why);

    /// A value from outside as a log line may show it: its type with a number's value, a
    /// text's first kPreviewChars characters (each one outside printable ASCII, and quotes
    /// and backslashes, as '?') with its length in bytes when cut, a list's or map's size:
    /// `number 12.5`, `string "12abc"`, `array of 3 items`.
    static std::string describe(const nlohmann::json& value);
};

}  // namespace pf
