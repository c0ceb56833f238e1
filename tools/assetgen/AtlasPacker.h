#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Image.h"

namespace assetgen {

/// Where one picture landed in an atlas page, in pixels.
struct AtlasPlacement {
    std::string name;
    int page = 0;
    /// The stored pixels' rectangle on the page, as they lie there (turned: the picture's
    /// height is `width`).
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool rotated = false;  ///< stored turned a quarter clockwise
    /// Where the stored pixels' top-left lies in the whole picture, upright.
    int offsetX = 0;
    int offsetY = 0;
    int sourceWidth = 0;  ///< the whole picture
    int sourceHeight = 0;
};

/// Packs named pictures into texture atlas pages and writes them as PNG pages with
/// TexturePacker JSON-hash descriptions ("NAME0.png" + "NAME0.json", ...).
///
/// By default pictures keep their full size; with Options they are stored trimmed to their
/// visible pixels and, where that makes a shelf lower, turned a quarter clockwise, as
/// artists' packing tools store them (the game's own set is packed plain). Each stored
/// picture is padded and its edge pixels are repeated one pixel outwards, so smoothing and
/// tiling strips never pick up a neighbour's colours. Packing depends only on the input, so
/// the output is reproducible.
class AtlasPacker {
  public:
    struct Options {
        /// Store only the box of pixels that are not wholly transparent.
        bool trim = false;
        /// Store pictures taller than wide turned a quarter clockwise.
        bool rotate = false;
    };

    /// Pages are at most maxSide × maxSide pixels; 4096 is the largest page any device
    /// we support takes.
    explicit AtlasPacker(int maxSide = 4096, int padding = 2);
    AtlasPacker(int maxSide, int padding, Options options);

    void add(std::string name, Image image);

    /// Packs everything added. Throws std::runtime_error if a picture is larger than a page.
    void pack();

    [[nodiscard]] const std::vector<AtlasPlacement>& placements() const { return _placements; }
    [[nodiscard]] int pageCount() const { return static_cast<int>(_pageSizes.size()); }
    [[nodiscard]] std::pair<int, int> pageSize(int page) const { return _pageSizes[page]; }

    /// Composes page `page` with every picture in place.
    [[nodiscard]] Image composePage(int page) const;

    /// Writes every page as dir/BASEi.png and dir/BASEi.json. `scale` is recorded in the
    /// JSON's meta. Returns false on a write failure.
    [[nodiscard]] bool write(const std::filesystem::path& dir, const std::string& base,
                             int scale) const;

  private:
    struct Entry {
        std::string name;
        Image image;   ///< the whole picture
        Image stored;  ///< as it goes on the page, after pack()
    };

    int _maxSide;
    int _padding;
    Options _options;
    std::vector<Entry> _entries;
    std::vector<AtlasPlacement> _placements;  // same order as _entries after pack()
    std::vector<std::pair<int, int>> _pageSizes;
};

}  // namespace assetgen
