/*
 * Packs the pictures of an atlas page anew, untrimmed and unturned, onto surfaces this object
 * owns. restore() runs in two passes: it first gives each entry a place and each page a size from
 * the numbers alone, then makes the surfaces and has place() copy the pixels. place() copies
 * without bounds checks, so the stored rectangles must lie inside the source page. Each call
 * begins with clear(), which frees the surfaces of the call before, so pointers taken from pages()
 * do not outlive the next restore().
 */
#include "AtlasRestorer.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace pf {

namespace {

/// Room around each picture: the repeated edge pixels, and the gap between two pictures.
constexpr int kMargin = 1;
// Two pixels, because each of two neighbours repeats its own edge one pixel into the gap.
constexpr int kGap = 2;

// The pitch counts bytes and may exceed the width times 4, so rows are stepped in bytes before the
// cast. Works for 4-byte pixels only.
Uint32* pixelRow(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                     static_cast<std::ptrdiff_t>(y) * s->pitch);
}

/// Copies `e`'s stored pixels from `from`, upright, into `into` with the whole picture's
/// top-left at (x, y), and repeats its edge pixels one pixel outwards.
void place(SDL_Surface* from, const AtlasEntry& e, SDL_Surface* into, int x, int y) {
    const SDL_Rect& r = e.stored;
    const int w = e.rotated ? r.h : r.w;  // the stored pixels upright
    const int h = e.rotated ? r.w : r.h;
    for (int sy = 0; sy < h; ++sy) {
        Uint32* out = pixelRow(into, y + e.offsetY + sy) + x + e.offsetX;
        if (e.rotated) {
            // Turned a quarter clockwise, the picture's row sy is the page's column
            // r.w - 1 - sy, read downwards.
            const int column = r.x + r.w - 1 - sy;
            for (int sx = 0; sx < w; ++sx) {
                // With r = {10, 20, 3, 5} the upright picture is 5 wide and 3 high; its row 0
                // comes from column 12, rows 20 to 24.
                out[sx] = pixelRow(from, r.y + sx)[column];
            }
        } else {
            std::memcpy(out, pixelRow(from, r.y + sy) + r.x, static_cast<std::size_t>(w) * 4);
        }
    }
    const int right = x + e.sourceW;
    const int bottom = y + e.sourceH;
    for (int row = y; row < bottom; ++row) {
        Uint32* p = pixelRow(into, row);
        p[x - 1] = p[x];
        if (right < into->w) {
            p[right] = p[right - 1];
        }
    }
    const int end = std::min(into->w, right + 1);
    // The side columns are already filled, so copying whole rows from x - 1 fills the corners too.
    // For x = 1 and a width of 4, end is 6 and six pixels are copied.
    std::memcpy(pixelRow(into, y - 1) + x - 1, pixelRow(into, y) + x - 1,
                static_cast<std::size_t>(end - x + 1) * 4);
    if (bottom < into->h) {
        std::memcpy(pixelRow(into, bottom) + x - 1, pixelRow(into, bottom - 1) + x - 1,
                    static_cast<std::size_t>(end - x + 1) * 4);
    }
}

}  // namespace

AtlasRestorer::~AtlasRestorer() {
    clear();
}

void AtlasRestorer::clear() {
    for (SDL_Surface* s : _pages) {
        SDL_FreeSurface(s);
    }
    _pages.clear();
    _places.clear();
}

bool AtlasRestorer::restore(SDL_Surface* page, const std::vector<AtlasEntry>& entries, int maxSide,
                            std::string& error) {
    clear();
    // Shelves, tallest pictures first, as the generator packs.
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indexes rather than entries, so that _places can stay in the entries' order.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const AtlasEntry& ea = entries[a];
        const AtlasEntry& eb = entries[b];
        if (ea.sourceH != eb.sourceH) {
            return ea.sourceH > eb.sourceH;
        }
        if (ea.sourceW != eb.sourceW) {
            return ea.sourceW > eb.sourceW;
        }
        return ea.name < eb.name;
    });
    _places.assign(entries.size(), Place{});
    std::vector<SDL_Point> sizes;
    int shelfY = kMargin;
    int shelfH = 0;
    int cursorX = kMargin;
    SDL_Point used{0, 0};
    const auto closePage = [&] {
        // Rounds up to a multiple of 4 with the margin included: a used width of 9 gives 12, and
        // so does 11.
        sizes.push_back(SDL_Point{std::min(maxSide, (used.x + kMargin + 3) / 4 * 4),
                                  std::min(maxSide, (used.y + kMargin + 3) / 4 * 4)});
    };
    for (const std::size_t i : order) {
        const AtlasEntry& e = entries[i];
        if (e.sourceW + 2 * kMargin > maxSide || e.sourceH + 2 * kMargin > maxSide) {
            error =
                "\"" + e.name + "\" is larger than a " + std::to_string(maxSide) + " pixel page";
            _places.clear();
            return false;
        }
        // With maxSide 64 and pictures 30 wide, the second starts at 33 and just fits (33 + 30 + 1
        // = 64); the third opens a new shelf.
        if (cursorX + e.sourceW + kMargin > maxSide) {
            shelfY += shelfH + kGap;
            cursorX = kMargin;
            shelfH = 0;
        }
        if (shelfY + e.sourceH + kMargin > maxSide) {
            closePage();
            shelfY = kMargin;
            cursorX = kMargin;
            shelfH = 0;
            used = SDL_Point{0, 0};
        }
        // A page's size is pushed only when it closes, so sizes.size() is the index of the page
        // still being filled.
        _places[i] = Place{sizes.size(), SDL_Rect{cursorX, shelfY, e.sourceW, e.sourceH}};
        used.x = std::max(used.x, cursorX + e.sourceW);
        used.y = std::max(used.y, shelfY + e.sourceH);
        cursorX += e.sourceW + kGap;
        shelfH = std::max(shelfH, e.sourceH);
    }
    if (!entries.empty()) {
        closePage();
    }

    SDL_Surface* from = page;
    if (page->format->BytesPerPixel != 4) {
        from = SDL_ConvertSurfaceFormat(page, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    // A failed conversion and a failed lock both leave `locked` false; then no surface is made and
    // the count below reports the failure.
    const bool locked = from != nullptr && (!SDL_MUSTLOCK(from) || SDL_LockSurface(from) == 0);
    for (const SDL_Point& size : sizes) {
        SDL_Surface* s =
            locked ? SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, from->format->format)
                   : nullptr;
        if (s == nullptr) {
            break;
        }
        for (int y = 0; y < s->h; ++y) {
            std::memset(pixelRow(s, y), 0, static_cast<std::size_t>(s->w) * 4);  // transparent
        }
        _pages.push_back(s);
    }
    const bool made = _pages.size() == sizes.size();
    if (made) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            place(from, entries[i], _pages[_places[i].page], _places[i].rect.x, _places[i].rect.y);
        }
    }
    if (locked && SDL_MUSTLOCK(from)) {
        SDL_UnlockSurface(from);
    }
    // Only a converted copy is freed here; `page` stays the caller's.
    if (from != page) {
        SDL_FreeSurface(from);
    }
    if (!made) {
        error = std::string("no page could be made: ") + SDL_GetError();
        clear();
        return false;
    }
    return true;
}

}  // namespace pf
