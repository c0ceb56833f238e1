/*
 * Turns scripted input events into text lines and back, one event per line: a frame number, a verb
 * and its values. parseAll() splits a text into lines, gives each to parse(), and orders the
 * results by frame. parse() breaks a line into words and checks the count before reading values,
 * while format() writes the same wording. A verb added to one of the two must be added to the
 * other, or recorded lines will not read back.
 */
#include "ScriptEvent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace pf {

namespace {

// Two decimals are always printed, so the zero stripping stops at the point and 100 keeps its own
// zeros. A value such as -0.001 prints as "-0.00", shrinks to "-0" and is returned as "0".
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s(buf);
    // Shortest form: "12.50" -> "12.5", "12.00" -> "12".
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

/// A whole number from 1 to 16384 (SDL's largest window side).
bool parseSide(const std::string& s, float& out) {
    // Digits only rules out signs and fractions, and five characters at most keep strtol() far
    // from overflow. Leading zeros pass: "00800" is 800.
    if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const long v = std::strtol(s.c_str(), nullptr, 10);
    if (v < 1 || v > 16384) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

/// Screen points no screen reaches: a coordinate beyond them is a mistake, and too large a
/// number would not come back the same from the line it is recorded as.
constexpr float kFarthestPoint = 100000.0f;

bool parseFloat(const std::string& s, float& out) {
    if (s.empty()) {
        return false;
    }
    // strtof() stops at the first character it cannot use, so for "12x" end falls short of the
    // word's end and the word is refused. It also reads "inf" and "nan", which isfinite() turns
    // away.
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // The whole word, a NUL inside it included, must be the number.
    if (end != s.c_str() + s.size() || !std::isfinite(v) || std::fabs(v) > kFarthestPoint) {
        return false;
    }
    out = v;
    return true;
}

}  // namespace

std::string ScriptEvent::format() const {
    const std::string f = std::to_string(frame);
    switch (kind) {
        case Kind::Down:
            return f + " down " + number(x) + " " + number(y);
        case Kind::Move:
            return f + " move " + number(x) + " " + number(y);
        case Kind::Up:
            return f + " up";
        case Kind::Back:
            return f + " key back";
        case Kind::Deactivate:
            return f + " deactivate";
        case Kind::Activate:
            return f + " activate";
        case Kind::Resize:
            return f + " resize " + number(x) + " " + number(y);
        case Kind::Key:
            return f + " key " + std::string(gameKeyName(key)) + (pressed ? " down" : " up");
    }
    return f;
}

// An empty result has two meanings, told apart by error: left empty, the line was blank or a
// comment; filled in, the line was wrong.
std::optional<ScriptEvent> ScriptEvent::parse(const std::string& line, std::string& error) {
    error.clear();
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    if (words.empty() || words[0][0] == '#') {
        return std::nullopt;
    }
    ScriptEvent e;
    const std::string& f = words[0];
    if (f.empty() ||
        !std::all_of(f.begin(), f.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        f.size() > 12) {
        error = "a line must start with a frame number";
        return std::nullopt;
    }
    // The digits-only check and the limit of 12 digits above mean that stoull() cannot throw here.
    e.frame = std::stoull(f);
    const std::string verb = words.size() > 1 ? words[1] : "";
    // n counts the frame number and the verb too, hence n - 2 in the message: "5 down 10" has
    // three words where four are expected, and is told that "down" takes 2 values.
    auto expect = [&](std::size_t n) {
        if (words.size() != n) {
            error = "\"" + verb + "\" takes " + std::to_string(n - 2) + " values";
            return false;
        }
        return true;
    };
    if (verb == "down" || verb == "move") {
        if (!expect(4)) {
            return std::nullopt;
        }
        if (!parseFloat(words[2], e.x) || !parseFloat(words[3], e.y)) {
            error = "coordinates must be numbers";
            return std::nullopt;
        }
        e.kind = verb == "down" ? Kind::Down : Kind::Move;
    } else if (verb == "up") {
        if (!expect(2)) {
            return std::nullopt;
        }
        e.kind = Kind::Up;
    } else if (verb == "key") {
        // Back has no pressed or released state, so it is complete at three words and returns
        // before the four-word form is tried.
        if (words.size() == 3 && words[2] == "back") {
            e.kind = Kind::Back;
            return e;
        }
        const std::optional<GameKey> key =
            words.size() == 4 ? gameKeyNamed(words[2]) : std::nullopt;
        // key is set only when there are four words, so testing it first keeps words[3] from being
        // read past the end.
        if (!key || (words[3] != "down" && words[3] != "up")) {
            error =
                "a key is \"back\", or space, up, down, left, right, enter or p, then down "
                "or up";
            return std::nullopt;
        }
        e.kind = Kind::Key;
        e.key = *key;
        e.pressed = words[3] == "down";
    } else if (verb == "deactivate" || verb == "activate") {
        if (!expect(2)) {
            return std::nullopt;
        }
        e.kind = verb == "deactivate" ? Kind::Deactivate : Kind::Activate;
    } else if (verb == "resize") {
        if (!expect(4)) {
            return std::nullopt;
        }
        if (!parseSide(words[2], e.x) || !parseSide(words[3], e.y)) {
            error = "a window size is two whole numbers from 1 to 16384";
            return std::nullopt;
        }
        e.kind = Kind::Resize;
    } else {
        error = "unknown event \"" + verb + "\"";
        return std::nullopt;
    }
    return e;
}

// Stops at the first bad line and returns false, with the events read before it still in out,
// unsorted. On success error is left as the caller passed it.
bool ScriptEvent::parseAll(const std::string& text, std::vector<ScriptEvent>& out,
                           std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count as well, so the number reported matches the line in the
        // text.
        ++n;
        std::string why;
        if (auto e = parse(line, why)) {
            out.push_back(*e);
        } else if (!why.empty()) {
            error = "line " + std::to_string(n) + ": " + why;
            return false;
        }
    }
    // The sort must be stable: a "down" and an "up" in the same frame have to stay in the order
    // they were written.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return true;
}

}  // namespace pf
