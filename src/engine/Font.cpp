/*
 * Reads a bitmap font's description, as text or XML, into tables of glyphs and kernings, and
 * chooses which size of the font to draw with. parse() brings both forms to one list of tags and
 * fills the font from it in a single pass; glyph() and kerning() then look up by character code. A
 * font can also be given others as its cuts, and cutFor() picks among them and itself by point
 * size. Cuts are held as plain pointers, so each has to outlive its use here.
 */
#include "Font.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "BmFontXml.h"
#include "Log.h"

namespace pf {

namespace {

/// The key=value pairs of one line; values may be quoted.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    // Starting at the first space skips the tag word: "char id=65 x=2" gives id "65" and x "2". A
    // line without a space gives no fields.
    std::size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
        const std::size_t eq = line.find('=', i);
        if (eq == std::string::npos) {
            break;
        }
        const std::string key = line.substr(i, eq - i);
        std::size_t end;
        std::string value;
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            end = line.find('"', eq + 2);
            if (end == std::string::npos) {
                end = line.size();
            }
            value = line.substr(eq + 2, end - eq - 2);
            // Steps over the closing quote. An unclosed value takes the rest of the line, and this
            // then passes the line's end, which stops the loop.
            ++end;
        } else {
            end = line.find(' ', eq + 1);
            if (end == std::string::npos) {
                end = line.size();
            }
            value = line.substr(eq + 1, end - eq - 1);
        }
        out[key] = value;
        i = end;
    }
    return out;
}

/// Largest figure a field may give either way: no page, glyph or character code of a font
/// comes near it, and sums of a few of them stay far from overflowing an int.
constexpr long kLargestField = 1 << 21;

/// The field `key` as a whole number within ±kLargestField; false when it is missing, is not
/// a number or is out of that range.
bool toInt(const std::map<std::string, std::string>& f, const char* key, int& out) {
    // On failure `out` is left as it was, and parse() relies on that: optional fields that are
    // missing or unreadable keep the values they had.
    const auto it = f.find(key);
    if (it == f.end() || it->second.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(it->second.c_str(), &end, 10);
    // The whole text has to be a number: "12px" stops at the p and fails. errno catches figures
    // too large for a long, which strtol would otherwise return as its limit.
    if (end == nullptr || *end != '\0' || errno != 0 || v > kLargestField || v < -kLargestField) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

}  // namespace

// Needs an info tag with a size, a common tag with lineHeight and base, and a page tag with a
// file; unknown tags are passed over. Members are written as the tags are read, so after a false
// return the font may hold part of the description.
bool Font::parse(const std::string& text, std::string& error) {
    // Both forms come down to the same tags with the same fields: a text line's first word
    // and its key=value pairs, or an element and its attributes.
    std::vector<BmFontXml::Element> tags;
    if (BmFontXml::looksLikeXml(text)) {
        if (!BmFontXml::read(text, tags, error)) {
            error = "not a readable XML font: " + error;
            return false;
        }
    } else {
        std::istringstream in(text);
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            // A file with Windows line ends leaves a carriage return here, which would make an
            // unquoted last value such as "12" fail as a number.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            tags.push_back({line.substr(0, line.find(' ')), fields(line), lineNo});
        }
    }
    bool haveInfo = false;
    bool haveCommon = false;
    bool havePage = false;
    for (const BmFontXml::Element& element : tags) {
        const std::string& tag = element.name;
        const auto& f = element.attributes;
        const int lineNo = element.line;
        if (tag == "info") {
            haveInfo = toInt(f, "size", _size);
            int smooth = 1;
            if (toInt(f, "smooth", smooth)) {
                _smooth = smooth != 0;
            }
            if (const auto it = f.find("face"); it != f.end()) {
                _name = it->second;
            }
        } else if (tag == "common") {
            haveCommon = toInt(f, "lineHeight", _lineHeight) && toInt(f, "base", _base);
            toInt(f, "scaleW", _pageWidth);
            toInt(f, "scaleH", _pageHeight);
            toInt(f, "pages", _pageCount);
        } else if (tag == "page") {
            if (const auto it = f.find("file"); it != f.end()) {
                // With several page tags, the last file name stands.
                _pageFile = it->second;
                havePage = true;
            }
        } else if (tag == "chars") {
            // The count is only stored here; it is not compared with the glyphs read.
            toInt(f, "count", _declaredGlyphCount);
        } else if (tag == "char") {
            Glyph g;
            int id = 0;
            // All eight fields are required. Offsets may be negative, but an id may not: the cast
            // below would turn -1 into 4294967295. A repeated id replaces the earlier glyph.
            if (!(toInt(f, "id", id) && toInt(f, "x", g.x) && toInt(f, "y", g.y) &&
                  toInt(f, "width", g.width) && toInt(f, "height", g.height) &&
                  toInt(f, "xoffset", g.xoffset) && toInt(f, "yoffset", g.yoffset) &&
                  toInt(f, "xadvance", g.xadvance)) ||
                id < 0) {
                error = "malformed char on line " + std::to_string(lineNo);
                return false;
            }
            g.id = static_cast<std::uint32_t>(id);
            _glyphs[g.id] = g;
        } else if (tag == "kerning") {
            int first = 0;
            int second = 0;
            int amount = 0;
            if (!(toInt(f, "first", first) && toInt(f, "second", second) &&
                  toInt(f, "amount", amount)) ||
                first < 0 || second < 0) {
                error = "malformed kerning on line " + std::to_string(lineNo);
                return false;
            }
            // The key is an ordered pair, so the amount for A before V says nothing of V before A.
            _kernings[{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second)}] =
                amount;
        }
    }
    if (!haveInfo || !haveCommon || !havePage) {
        error = !haveInfo
                    ? "no info line with a size"
                    : (!haveCommon ? "no common line with lineHeight and base" : "no page line");
        return false;
    }
    if (_size <= 0 || _lineHeight <= 0) {
        error = "size and lineHeight must be positive";
        return false;
    }
    return true;
}

void Font::addCut(const Font* cut) {
    if (cut == nullptr || cut == this) {
        return;
    }
    const auto same = [cut](const Font* c) {
        return std::fabs(c->points() - cut->points()) < 0.01f;
    };
    // A cut within 0.01 pt of the new one gives way to it, so adding a size again replaces it.
    // Null and the font itself were turned away above.
    std::erase_if(_cuts, same);
    _cuts.push_back(cut);
    std::sort(_cuts.begin(), _cuts.end(),
              [](const Font* a, const Font* b) { return a->points() < b->points(); });
}

// Takes an exact match, else the smallest size above the one asked for, else the largest there is,
// since scaling down keeps more detail than scaling up. A 12 pt font with cuts of 18 and 24
// answers 15 with 18, and 30 with 24.
const Font& Font::cutFor(float pts) const {
    constexpr float kSame = 0.01f;
    if (std::fabs(points() - pts) < kSame) {
        return *this;
    }
    const Font* larger = points() > pts ? this : nullptr;
    const Font* largest = this;
    for (const Font* c : _cuts) {
        if (std::fabs(c->points() - pts) < kSame) {
            return *c;
        }
        if (c->points() > pts && (larger == nullptr || c->points() < larger->points())) {
            larger = c;
        }
        if (c->points() > largest->points()) {
            largest = c;
        }
    }
    const Font& chosen = larger != nullptr ? *larger : *largest;
    // Reported once per tenth of a point: texts fitted to a box take many sizes.
    if (_sizesReported.insert(std::lround(pts * 10.0f)).second) {
        // Only the figures go through the fixed buffer. The name comes from the font file and may
        // be of any length, so it is joined on as a string.
        char line[160];
        std::snprintf(line, sizeof line,
                      "\" has no cut for %.1f pt; drawing its %.1f pt cut scaled",
                      static_cast<double>(pts), static_cast<double>(chosen.points()));
        Log::info("Font \"" + _name + line);
    }
    return chosen;
}

// The pointer leads into the font's own table, so it is good only while the font and that entry
// exist; an unknown code gives null.
const Glyph* Font::glyph(std::uint32_t id) const {
    const auto it = _glyphs.find(id);
    return it == _glyphs.end() ? nullptr : &it->second;
}

int Font::kerning(std::uint32_t first, std::uint32_t second) const {
    const auto it = _kernings.find({first, second});
    // A pair without an entry needs no adjustment, so zero stands for it.
    return it == _kernings.end() ? 0 : it->second;
}

}  // namespace pf
