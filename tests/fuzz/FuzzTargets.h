#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pf::fuzz {

/// One reader of outside input, fed arbitrary bytes. It must neither crash nor break its
/// own promise (each target checks one); it returns 0 as libFuzzer wants.
struct Target {
    const char* name;  ///< also the name of its corpus folder under tests/fuzz/corpus
    int (*run)(const std::uint8_t* data, std::size_t size);
};

/// The device's store: loaded from the bytes, then saved and loaded again unchanged.
int localStore(const std::uint8_t* data, std::size_t size);
/// An atlas description, as JSON hash or array.
int atlas(const std::uint8_t* data, std::size_t size);
/// A BMFont file, text or XML.
int bmfont(const std::uint8_t* data, std::size_t size);
/// An input script; what parses formats and parses back to the same events.
int script(const std::uint8_t* data, std::size_t size);
/// The command line, its arguments split at NUL bytes.
int commandLine(const std::uint8_t* data, std::size_t size);
/// The cloud saved game's document: the record it gives reads back the same from its own
/// document.
int savedGame(const std::uint8_t* data, std::size_t size);

inline constexpr std::array<Target, 6> kTargets{{{"local_store", localStore},
                                                 {"atlas", atlas},
                                                 {"bmfont", bmfont},
                                                 {"script", script},
                                                 {"command_line", commandLine},
                                                 {"saved_game", savedGame}}};

}  // namespace pf::fuzz
