#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "AtlasDescription.h"

namespace pf {

/// Lays the pictures of an atlas page that stores some of them trimmed or turned out again
/// whole and upright, on pages of its own, so that every picture is drawn as a plain one is:
/// through the same SDL calls, with the same pixels on every renderer and at any transform,
/// at no cost per draw. The price is the memory of the untrimmed pictures, as if they had
/// been packed plain.
///
/// Each picture gets a border of its edge pixels repeated one pixel outwards and lies 2
/// pixels from the next, as on the generator's own pages, so smoothing never picks up a
/// neighbour's colours.
class AtlasRestorer {
  public:
    struct Place {
        std::size_t page = 0;  ///< into pages()
        SDL_Rect rect{};       ///< the whole picture, upright
    };

    AtlasRestorer() = default;
    ~AtlasRestorer();
    AtlasRestorer(const AtlasRestorer&) = delete;
    AtlasRestorer& operator=(const AtlasRestorer&) = delete;

    /// Lays out `entries`, whose pixels lie on `page`, on pages at most `maxSide` pixels a
    /// side in `page`'s pixel format. False, with `error` set and nothing kept, when a
    /// picture is larger than a page or a page cannot be made.
    bool restore(SDL_Surface* page, const std::vector<AtlasEntry>& entries, int maxSide,
                 std::string& error);

    /// The pages made, owned by the restorer; places() in the entries' order.
    [[nodiscard]] const std::vector<SDL_Surface*>& pages() const { return _pages; }
    [[nodiscard]] const std::vector<Place>& places() const { return _places; }

  private:
    void clear();

    std::vector<SDL_Surface*> _pages;
    std::vector<Place> _places;
};

}  // namespace pf
