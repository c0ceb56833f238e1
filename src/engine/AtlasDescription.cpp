/*
 * Turns the JSON text of a picture atlas into a list of entries, each saying where a picture's
 * pixels lie on the page and where they belong in the whole upright picture. Faults come in two
 * kinds: one in the document as a whole makes parse() return false with an error, while one in a
 * single picture drops that picture, adds a line to _problems and leaves the others standing. The
 * helpers hand the first fault they meet up through `why`. checkPage() comes after parse(), once
 * the page's size is known, and drops entries that reach past its edges. allPlain() judges only
 * the entries still left.
 */
#include "AtlasDescription.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "JsonLimits.h"

namespace pf {

namespace {

using nlohmann::json;

/// Largest figure an entry may give: no page is anywhere near this many pixels a side.
constexpr double kLargest = 1 << 24;

/// `key` of `object` as a whole number of at most kLargest each way; false, with `why`, when
/// it is missing or anything else.
bool whole(const json& object, const char* where, const char* key, int& out, std::string& why) {
    // A float with a whole value, such as 64.0, is accepted, and so is a negative number; box()
    // turns negatives away. The range is tested before the cast because converting a double that
    // does not fit an int is undefined.
    const auto it = object.find(key);
    if (it == object.end()) {
        why = std::string(where) + "." + key + " is missing";
        return false;
    }
    if (it->is_number()) {
        const double v = it->get<double>();
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) <= kLargest) {
            out = static_cast<int>(v);
            return true;
        }
    }
    why = std::string(where) + "." + key + " is " + JsonLimits::describe(*it) +
          ", not a whole number";
    return false;
}

/// The object `key` of `entry` with x and y (when `position`) and w and h, none negative.
bool box(const json& entry, const char* key, bool position, SDL_Rect& out, std::string& why) {
    // at() throws when the key is missing, so callers check with contains() first.
    const json& v = entry.at(key);
    if (!v.is_object()) {
        why = std::string(key) + " is " + JsonLimits::describe(v) + ", not an object";
        return false;
    }
    // Zeroed first so that x and y pass the sign check below when `position` is false and they are
    // not read.
    out = SDL_Rect{0, 0, 0, 0};
    if ((position && (!whole(v, key, "x", out.x, why) || !whole(v, key, "y", out.y, why))) ||
        !whole(v, key, "w", out.w, why) || !whole(v, key, "h", out.h, why)) {
        return false;
    }
    if (out.x < 0 || out.y < 0 || out.w <= 0 || out.h <= 0) {
        why = std::string(key) + " has a negative place or no area";
        return false;
    }
    return true;
}

/// The flag `key` of `entry`, false when it is not given.
bool flag(const json& entry, const char* key, bool& out, std::string& why) {
    const auto it = entry.find(key);
    if (it == entry.end()) {
        out = false;
        return true;
    }
    if (!it->is_boolean()) {
        why = std::string(key) + " is " + JsonLimits::describe(*it) + ", not true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// Fills `out` from one picture's JSON. On false `out` may be half filled, so the caller must
// discard it.
bool readEntry(const json& e, AtlasEntry& out, std::string& why) {
    if (!e.is_object()) {
        why = "it is " + JsonLimits::describe(e) + ", not an object";
        return false;
    }
    if (!e.contains("frame")) {
        why = "it has no frame";
        return false;
    }
    SDL_Rect frame;
    bool trimmed = false;
    if (!box(e, "frame", true, frame, why) || !flag(e, "rotated", out.rotated, why) ||
        !flag(e, "trimmed", trimmed, why)) {
        return false;
    }
    const bool hasSprite = e.contains("spriteSourceSize");
    const bool hasSource = e.contains("sourceSize");
    SDL_Rect sprite{};
    SDL_Rect source{};
    if ((hasSprite && !box(e, "spriteSourceSize", true, sprite, why)) ||
        (hasSource && !box(e, "sourceSize", false, source, why))) {
        return false;
    }
    if (trimmed && !hasSprite) {
        why = "it is trimmed but has no spriteSourceSize";
        return false;
    }
    // The stored pixels' size upright.
    int w = frame.w;
    int h = frame.h;
    // Tools differ on whether a turned picture's frame size is given upright or as it lies. With a
    // 50 x 30 spriteSourceSize, a frame of 30 x 50 is swapped to w = 50, h = 30, while a frame of
    // 50 x 30 is kept; both give a stored box 30 wide and 50 high. With neither size to compare,
    // the frame is taken as upright.
    if (out.rotated && (hasSprite || hasSource)) {
        const int uprightW = hasSprite ? sprite.w : source.w;
        const int uprightH = hasSprite ? sprite.h : source.h;
        if (frame.w == uprightH && frame.h == uprightW && frame.w != frame.h) {
            std::swap(w, h);  // given as it lies on the page
        }
    }
    out.stored = out.rotated ? SDL_Rect{frame.x, frame.y, h, w} : frame;
    if (hasSprite) {
        if (sprite.w != w || sprite.h != h) {
            why = "spriteSourceSize is " + std::to_string(sprite.w) + " x " +
                  std::to_string(sprite.h) + " but frame holds " + std::to_string(w) + " x " +
                  std::to_string(h);
            return false;
        }
        out.offsetX = sprite.x;
        out.offsetY = sprite.y;
    }
    // Without a sourceSize the picture ends where its stored pixels end: offset 4 and width 50
    // give 54. A given sourceSize of 52 would be refused below, as 54 reaches past it.
    out.sourceW = hasSource ? source.w : out.offsetX + w;
    out.sourceH = hasSource ? source.h : out.offsetY + h;
    if (out.offsetX + w > out.sourceW || out.offsetY + h > out.sourceH) {
        why = "its stored pixels reach outside its sourceSize";
        return false;
    }
    return true;
}

/// The picture's name: as given, without a trailing ".png" that tools keep from file names.
std::string pictureName(std::string name) {
    constexpr std::string_view kPng = ".png";
    // The strict comparison keeps a name that is just ".png" from becoming empty. The match is
    // case-sensitive, and folders in the name stay.
    if (name.size() > kPng.size() && name.ends_with(kPng)) {
        name.resize(name.size() - kPng.size());
    }
    return name;
}

}  // namespace

// Earlier results are cleared first, so an object can be reused. True means the document could be
// read, even if every picture in it was refused; `error` is set only on false.
bool AtlasDescription::parse(const std::string& text, std::string& error) {
    _image.clear();
    _entries.clear();
    _problems.clear();
    std::string why;
    const json doc = JsonLimits::parse(text, why);
    if (doc.is_discarded()) {
        error = why;
        return false;
    }
    if (!doc.is_object()) {
        error = "it is " + JsonLimits::describe(doc) + ", not an object";
        return false;
    }
    if (const auto meta = doc.find("meta"); meta != doc.end() && meta->is_object()) {
        if (const auto image = meta->find("image"); image != meta->end()) {
            // An image that is not a string becomes an empty path and fails with the empty ones.
            // ".." is compared with whole path parts, so "a/../b.png" is refused but "a..b.png" is
            // not. Without a meta object or an image key, _image just stays empty.
            const std::filesystem::path page =
                image->is_string() ? image->get<std::string>() : std::string();
            if (page.empty() || page.is_absolute() ||
                std::find(page.begin(), page.end(), "..") != page.end()) {
                error =
                    "meta.image is " + JsonLimits::describe(*image) + ", not a page file beside it";
                return false;
            }
            _image = page.string();
        }
    }
    const auto frames = doc.find("frames");
    if (frames == doc.end() || !(frames->is_object() || frames->is_array())) {
        error = frames == doc.end()
                    ? "it has no frames"
                    : "its frames are " + JsonLimits::describe(*frames) + ", not a map or a list";
        return false;
    }
    const auto add = [this](const std::string& name, const json& entry) {
        // Problems quote the name as given, entries carry the shortened one. Duplicates are not
        // merged: "a" and "a.png" give two entries named "a".
        AtlasEntry e;
        e.name = pictureName(name);
        std::string problem;
        if (e.name.empty()) {
            _problems.push_back("a picture has an empty name");
        } else if (!readEntry(entry, e, problem)) {
            _problems.push_back("\"" + name + "\": " + problem);
        } else {
            _entries.push_back(std::move(e));
        }
    };
    if (frames->is_object()) {
        for (const auto& [name, entry] : frames->items()) {
            add(name, entry);
        }
    } else {
        std::size_t index = 0;
        for (const json& entry : *frames) {
            // find() is meant for objects, so other values get end() here and are caught by the
            // is_object() test before `file` is looked at.
            const auto file = entry.is_object() ? entry.find("filename") : entry.end();
            if (!entry.is_object() || file == entry.end() || !file->is_string()) {
                _problems.push_back("frame " + std::to_string(index) + " has no filename text");
            } else {
                add(file->get<std::string>(), entry);
            }
            // Refused entries count too, so the number in a message is the zero-based place in the
            // list.
            ++index;
        }
    }
    return true;
}

// A box may touch the edge: x 100 and width 28 fit a page 128 wide. The sums cannot overflow,
// since parsing caps each figure at kLargest.
void AtlasDescription::checkPage(int width, int height) {
    std::erase_if(_entries, [&](const AtlasEntry& e) {
        const SDL_Rect& r = e.stored;
        if (r.x + r.w <= width && r.y + r.h <= height) {
            return false;
        }
        _problems.push_back("\"" + e.name + "\": its pixels (" + std::to_string(r.x) + ", " +
                            std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
                            std::to_string(r.h) + ") lie outside the " + std::to_string(width) +
                            " x " + std::to_string(height) + " page");
        return true;
    });
}

// True for an empty list as well. Entries dropped by checkPage() no longer count, so the answer
// can change after that call.
bool AtlasDescription::allPlain() const {
    return std::all_of(_entries.begin(), _entries.end(),
                       [](const AtlasEntry& e) { return e.plain(); });
}

}  // namespace pf
