#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace pf {

/// One picture of an atlas page as its description places it. All figures are page pixels.
struct AtlasEntry {
    std::string name;
    /// The stored pixels on the page, as they lie there: for a turned picture its width is the
    /// picture's height.
    SDL_Rect stored{};
    /// Stored turned a quarter clockwise.
    bool rotated = false;
    /// The whole picture, as the game sees it, before trimming.
    int sourceW = 0;
    int sourceH = 0;
    /// Where the stored pixels' top-left lies in the whole picture, upright.
    int offsetX = 0;
    int offsetY = 0;

    /// Stored whole and upright: the page's rectangle is the picture.
    [[nodiscard]] bool plain() const {
        return !rotated && offsetX == 0 && offsetY == 0 && stored.w == sourceW &&
               stored.h == sourceH;
    }
};

/// The description of one atlas page in the TexturePacker JSON format, hash or array, as
/// packing tools write it: per picture `frame`, `rotated`, `trimmed`, `spriteSourceSize` and
/// `sourceSize`; `meta.image` names the page.
///
/// A turned picture's `frame` gives its width and height upright (TexturePacker and
/// free-tex-packer-core write it so); a `frame` whose sizes are those of the page's
/// rectangle instead is read as such. Every field is checked for its type and its sense; an
/// entry that fails is left out with one line in problems(), so it counts as missing.
class AtlasDescription {
  public:
    /// False, with `error` set, when the text is no atlas description at all.
    bool parse(const std::string& json, std::string& error);
    /// Leaves out (with a line in problems()) every entry whose stored pixels do not lie
    /// inside a page of `width` × `height` pixels.
    void checkPage(int width, int height);

    /// The page's file as `meta.image` names it; empty when the description does not.
    [[nodiscard]] const std::string& image() const { return _image; }
    [[nodiscard]] const std::vector<AtlasEntry>& entries() const { return _entries; }
    /// Whether every picture is stored whole and upright.
    [[nodiscard]] bool allPlain() const;
    /// What was wrong with each entry left out, one line each, with the picture's name.
    [[nodiscard]] const std::vector<std::string>& problems() const { return _problems; }

  private:
    std::string _image;
    std::vector<AtlasEntry> _entries;
    std::vector<std::string> _problems;
};

}  // namespace pf
