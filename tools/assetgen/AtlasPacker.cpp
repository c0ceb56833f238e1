#include "AtlasPacker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace assetgen {

AtlasPacker::AtlasPacker(int maxSide, int padding) : _maxSide(maxSide), _padding(padding) {}

void AtlasPacker::add(std::string name, Image image) {
    _entries.push_back(Entry{std::move(name), std::move(image)});
}

void AtlasPacker::pack() {
    _placements.assign(_entries.size(), AtlasPlacement{});
    _pageSizes.clear();

    // Tall pictures first, so each shelf wastes little height; ties by width and name keep
    // the order total.
    std::vector<std::size_t> order(_entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Image& ia = _entries[a].image;
        const Image& ib = _entries[b].image;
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
        _pageSizes.emplace_back(std::min(_maxSide, (usedW + margin + 3) / 4 * 4),
                                std::min(_maxSide, (usedH + margin + 3) / 4 * 4));
    };
    for (std::size_t index : order) {
        const Image& image = _entries[index].image;
        if (image.width() + 2 * margin > _maxSide || image.height() + 2 * margin > _maxSide) {
            throw std::runtime_error("picture '" + _entries[index].name + "' is larger than a " +
                                     std::to_string(_maxSide) + " px atlas page");
        }
        if (cursorX + image.width() + margin > _maxSide) {
            shelfY += shelfHeight + _padding;
            cursorX = margin;
            shelfHeight = 0;
        }
        if (shelfY + image.height() + margin > _maxSide) {
            closePage();
            ++page;
            shelfY = margin;
            cursorX = margin;
            shelfHeight = 0;
            usedW = 0;
            usedH = 0;
        }
        _placements[index] = AtlasPlacement{_entries[index].name, page,          cursorX, shelfY,
                                            image.width(),        image.height()};
        usedW = std::max(usedW, cursorX + image.width());
        usedH = std::max(usedH, shelfY + image.height());
        cursorX += image.width() + _padding;
        shelfHeight = std::max(shelfHeight, image.height());
    }
    if (!_entries.empty()) {
        closePage();
    }
}

Image AtlasPacker::composePage(int page) const {
    const auto [w, h] = _pageSizes.at(page);
    Image out(w, h);
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const AtlasPlacement& p = _placements[i];
        if (p.page != page) {
            continue;
        }
        const Image& src = _entries[i].image;
        out.blit(src, p.x, p.y);
        // Repeat the edge pixels one pixel outwards.
        for (int y = 0; y < p.height; ++y) {
            std::uint32_t* row = out.row(p.y + y);
            row[p.x - 1] = row[p.x];
            if (p.x + p.width < w) {
                row[p.x + p.width] = row[p.x + p.width - 1];
            }
        }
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
        nlohmann::ordered_json frames = nlohmann::ordered_json::object();
        for (const AtlasPlacement* p : onPage) {
            frames[p->name] = {
                {"frame", {{"x", p->x}, {"y", p->y}, {"w", p->width}, {"h", p->height}}},
                {"rotated", false},
                {"trimmed", false},
                {"spriteSourceSize", {{"x", 0}, {"y", 0}, {"w", p->width}, {"h", p->height}}},
                {"sourceSize", {{"w", p->width}, {"h", p->height}}},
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
        if (!out) {
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
