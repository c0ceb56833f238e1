/*
 * Lays named pictures out on atlas pages in rows and writes each page as a PNG with a JSON
 * description. add() collects entries, pack() derives the stored pixels and the position of each,
 * and composePage() and write() work from those results, so pack() has to run after the last
 * add(). _entries and _placements run in parallel: one index means the same picture in both.
 * Packing again starts from the whole pictures and rebuilds placements and page sizes.
 */
#include "AtlasPacker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace assetgen {

namespace {

/// The smallest box holding every pixel of `image` that is not wholly transparent; a picture
/// with none keeps its top-left pixel.
void visibleBox(const Image& image, int& x0, int& y0, int& x1, int& y1) {
    // The box starts inside out, so the first visible pixel sets all four sides. x1 and y1 are
    // exclusive, hence the + 1 when they grow.
    x0 = image.width();
    y0 = image.height();
    x1 = 0;
    y1 = 0;
    for (int y = 0; y < image.height(); ++y) {
        const std::uint32_t* row = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] >> 24) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
        }
    }
    // One visible pixel makes x1 at least 1, so 0 here means none was found.
    if (x1 == 0) {
        x0 = 0;
        y0 = 0;
        x1 = 1;
        y1 = 1;
    }
}

/// `w` × `h` pixels of `image` from (x, y), turned a quarter clockwise when `turn`.
Image cut(const Image& image, int x, int y, int w, int h, bool turn) {
    Image out(turn ? h : w, turn ? w : h);
    for (int sy = 0; sy < h; ++sy) {
        const std::uint32_t* from = image.row(y + sy) + x;
        for (int sx = 0; sx < w; ++sx) {
            if (turn) {
                // Source row sy becomes column h - 1 - sy and source column sx becomes a row. With
                // h = 3, the top row lands in column 2, the right edge, and the bottom row in
                // column 0.
                out.row(sx)[h - 1 - sy] = from[sx];
            } else {
                out.row(sy)[sx] = from[sx];
            }
        }
    }
    out.markDirty();
    return out;
}

}  // namespace

AtlasPacker::AtlasPacker(int maxSide, int padding) : AtlasPacker(maxSide, padding, Options{}) {}

AtlasPacker::AtlasPacker(int maxSide, int padding, Options options)
    : _maxSide(maxSide), _padding(padding), _options(options) {}

// Names must be unique: they settle the last tie in pack()'s sort and are the keys of the frames
// in write().
void AtlasPacker::add(std::string name, Image image) {
    _entries.push_back(Entry{std::move(name), std::move(image), Image{}});
}

void AtlasPacker::pack() {
    _placements.assign(_entries.size(), AtlasPlacement{});
    _pageSizes.clear();
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        AtlasPlacement& p = _placements[i];
        p.name = e.name;
        p.sourceWidth = e.image.width();
        p.sourceHeight = e.image.height();
        int x0 = 0;
        int y0 = 0;
        int x1 = e.image.width();
        int y1 = e.image.height();
        if (_options.trim) {
            visibleBox(e.image, x0, y0, x1, y1);
        }
        // The offset is taken before any turn, so it refers to the upright picture.
        p.offsetX = x0;
        p.offsetY = y0;
        // Strictly taller than wide: a square gains nothing from a turn. A visible box of 10 × 30
        // is stored as 30 × 10.
        p.rotated = _options.rotate && y1 - y0 > x1 - x0;
        const bool whole =
            !p.rotated && x0 == 0 && y0 == 0 && x1 == e.image.width() && y1 == e.image.height();
        e.stored = whole ? e.image : cut(e.image, x0, y0, x1 - x0, y1 - y0, p.rotated);
    }

    // Tall pictures first, so each shelf wastes little height; ties by width and name keep
    // the order total.
    std::vector<std::size_t> order(_entries.size());
    // Indices are sorted instead of the entries themselves, which keeps _entries aligned with
    // _placements.
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Image& ia = _entries[a].stored;
        const Image& ib = _entries[b].stored;
        if (ia.height() != ib.height()) {
            return ia.height() > ib.height();
        }
        if (ia.width() != ib.width()) {
            return ia.width() > ib.width();
        }
        return _entries[a].name < _entries[b].name;
    });

    // Shelves: a row of pictures left to right; a new shelf starts under the tallest of the
    // row; a new page starts when a shelf no longer fits. The margin of 1 leaves room for the
    // repeated edge pixels at the page's border.
    const int margin = 1;
    int page = 0;
    int shelfY = margin;
    int shelfHeight = 0;
    int cursorX = margin;
    int usedW = 0;
    int usedH = 0;
    auto closePage = [&] {
        // usedW and usedH are the farthest right and bottom edges on the page. Each side gets the
        // margin, is rounded up to a multiple of 4 and is capped at _maxSide: a usedW of 101 gives
        // 105 / 4 * 4 = 104.
        _pageSizes.emplace_back(std::min(_maxSide, (usedW + margin + 3) / 4 * 4),
                                std::min(_maxSide, (usedH + margin + 3) / 4 * 4));
    };
    for (std::size_t index : order) {
        const Image& image = _entries[index].stored;
        // A margin is needed on both sides, so a 4096 page takes pictures up to 4094. Passing this
        // test means the picture fits on a fresh page, which the two breaks below rely on.
        if (image.width() + 2 * margin > _maxSide || image.height() + 2 * margin > _maxSide) {
            throw std::runtime_error("picture '" + _entries[index].name + "' is larger than a " +
                                     std::to_string(_maxSide) + " px atlas page");
        }
        // Cannot fire on an empty shelf, because the size test above already covers a cursor
        // standing at the margin.
        if (cursorX + image.width() + margin > _maxSide) {
            shelfY += shelfHeight + _padding;
            cursorX = margin;
            shelfHeight = 0;
        }
        // Has to come after the shelf break, which moves shelfY. Heights fall in sorted order, so
        // a picture joining a started shelf is no taller than its first one and fits below; a new
        // page therefore begins with a new shelf.
        if (shelfY + image.height() + margin > _maxSide) {
            closePage();
            ++page;
            shelfY = margin;
            cursorX = margin;
            shelfHeight = 0;
            usedW = 0;
            usedH = 0;
        }
        AtlasPlacement& p = _placements[index];
        p.page = page;
        p.x = cursorX;
        p.y = shelfY;
        p.width = image.width();
        p.height = image.height();
        usedW = std::max(usedW, cursorX + image.width());
        usedH = std::max(usedH, shelfY + image.height());
        // With padding 2, a picture 10 wide at x = 1 covers columns 1 to 10 and the next starts at
        // 13. Columns 11 and 12 hold the repeated edge of each neighbour.
        cursorX += image.width() + _padding;
        shelfHeight = std::max(shelfHeight, image.height());
    }
    // The last page is still open when the loop ends. With no entries there is no page, and
    // write() then succeeds without creating a file.
    if (!_entries.empty()) {
        closePage();
    }
}

Image AtlasPacker::composePage(int page) const {
    // at() throws std::out_of_range for a page that pack() did not make.
    const auto [w, h] = _pageSizes.at(page);
    Image out(w, h);
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const AtlasPlacement& p = _placements[i];
        if (p.page != page) {
            continue;
        }
        const Image& src = _entries[i].stored;
        out.blit(src, p.x, p.y);
        // Repeat the edge pixels one pixel outwards.
        for (int y = 0; y < p.height; ++y) {
            std::uint32_t* row = out.row(p.y + y);
            // The margin keeps p.x at 1 or more, so the column to the left is still on the page.
            row[p.x - 1] = row[p.x];
            if (p.x + p.width < w) {
                row[p.x + p.width] = row[p.x + p.width - 1];
            }
        }
        // The rows above and below come after the side columns, because they copy those too:
        // p.width + 2 pixels, which also fills the corners.
        std::uint32_t* top = out.row(p.y - 1);
        const std::uint32_t* first = out.row(p.y);
        std::copy(first + p.x - 1, first + p.x + p.width + 1, top + p.x - 1);
        if (p.y + p.height < h) {
            std::uint32_t* below = out.row(p.y + p.height);
            const std::uint32_t* last = out.row(p.y + p.height - 1);
            std::copy(last + p.x - 1, last + std::min(w, p.x + p.width + 1), below + p.x - 1);
        }
        out.markDirty();
    }
    return out;
}

// Stops at the first page that fails; files of earlier pages stay on disk.
bool AtlasPacker::write(const std::filesystem::path& dir, const std::string& base,
                        int scale) const {
    for (int page = 0; page < pageCount(); ++page) {
        const std::string stem = base + std::to_string(page);
        if (!composePage(page).writePng(dir / (stem + ".png"))) {
            return false;
        }
        // Frames sorted by name, so the file reads well and never depends on packing order.
        std::vector<const AtlasPlacement*> onPage;
        for (const AtlasPlacement& p : _placements) {
            if (p.page == page) {
                onPage.push_back(&p);
            }
        }
        std::sort(
            onPage.begin(), onPage.end(),
            [](const AtlasPlacement* a, const AtlasPlacement* b) { return a->name < b->name; });
        // The ordered JSON type keeps insertion order, so the sort by name carries through to the
        // file.
        nlohmann::ordered_json frames = nlohmann::ordered_json::object();
        for (const AtlasPlacement* p : onPage) {
            // As TexturePacker writes it: a turned picture's frame gives its size upright.
            const int w = p->rotated ? p->height : p->width;
            const int h = p->rotated ? p->width : p->height;
            // Comparing sizes is enough: a box as large as the source can only start at (0, 0).
            // Width and height are upright here, so a turn alone does not count as trimming.
            const bool trimmed = w != p->sourceWidth || h != p->sourceHeight;
            frames[p->name] = {
                {"frame", {{"x", p->x}, {"y", p->y}, {"w", w}, {"h", h}}},
                {"rotated", p->rotated},
                {"trimmed", trimmed},
                {"spriteSourceSize", {{"x", p->offsetX}, {"y", p->offsetY}, {"w", w}, {"h", h}}},
                {"sourceSize", {{"w", p->sourceWidth}, {"h", p->sourceHeight}}},
            };
        }
        const auto [w, h] = _pageSizes[page];
        nlohmann::ordered_json doc = {
            {"frames", frames},
            {"meta",
             {{"app", "assetgen"},
              {"version", "1.0"},
              {"image", stem + ".png"},
              {"format", "RGBA8888"},
              {"size", {{"w", w}, {"h", h}}},
              {"scale", std::to_string(scale)}}},
        };
        std::ofstream out(dir / (stem + ".json"), std::ios::binary);
        out << doc.dump(1, '\t') << '\n';
        // A failed open also leaves the stream in a failed state, so this one test covers opening
        // and writing.
        if (!out) {
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
