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
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Packs named pictures into texture atlas pages and writes them as PNG pages with
/// TexturePacker JSON-hash descriptions ("NAME0.png" + "NAME0.json", ...).
///
/// Pictures keep their full size (no trimming, no rotation); each is padded and its edge
/// pixels are repeated one pixel outwards, so smoothing and tiling strips never pick up a
/// neighbour's colours. Packing depends only on the input, so the output is reproducible.
class AtlasPacker {
  public:
    /// Pages are at most maxSide × maxSide pixels; 4096 is the largest page any device
    /// we support takes.
    explicit AtlasPacker(int maxSide = 4096, int padding = 2);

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
        Image image;
    };

    int _maxSide;
    int _padding;
    std::vector<Entry> _entries;
    std::vector<AtlasPlacement> _placements;  // same order as _entries after pack()
    std::vector<std::pair<int, int>> _pageSizes;
};

}  // namespace assetgen
