#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GameKey.h"

namespace pf {

/// One line of an input script: "FRAME down X Y", "FRAME move X Y", "FRAME up",
/// "FRAME key back", "FRAME key NAME down", "FRAME key NAME up" (NAME as GameKey names it:
/// space, up, down, left, right, enter, p), "FRAME deactivate", "FRAME activate",
/// "FRAME resize W H".
/// Coordinates in screen points; a resize gives the window's new size in window
/// coordinates (as --size does), in x and y.
struct ScriptEvent {
    enum class Kind { Down, Move, Up, Back, Deactivate, Activate, Resize, Key };

    std::uint64_t frame = 0;
    Kind kind = Kind::Down;
    float x = 0.0f;
    float y = 0.0f;
    /// Of a Key event: which key, and whether it went down or up.
    GameKey key = GameKey::Space;
    bool pressed = false;

    /// The line for this event, without a line break.
    [[nodiscard]] std::string format() const;
    /// Parses one line; nullopt with `error` set when it is not an event. Blank lines and
    /// lines starting with '#' are not events either, with `error` left empty.
    static std::optional<ScriptEvent> parse(const std::string& line, std::string& error);
    /// Parses a whole script; events come out sorted by frame (stable). False with
    /// `error` naming the line when any line is malformed.
    static bool parseAll(const std::string& text, std::vector<ScriptEvent>& out,
                         std::string& error);
};

}  // namespace pf
