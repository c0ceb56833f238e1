#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Image.h"
#include "font/BitmapFont.h"

namespace assetgen {

/// A sheet that shows every picture of one scale with its name under it, and every font
/// with all of its characters, for people to look the set over.
class ContactSheet {
  public:
    /// `scale` is the pixel density of what is added; the sheet is laid out at that density.
    explicit ContactSheet(int scale);

    void addPicture(const std::string& name, const Image& image);
    void addFont(const BitmapFont& font);

    [[nodiscard]] Image compose() const;

  private:
    struct Item {
        std::string name;
        Image image;
        const BitmapFont* font = nullptr;
    };

    int _scale;
    std::vector<Item> _items;
    std::deque<BitmapFont> _fonts;  // a deque, so Item::font stays valid as fonts are added
};

}  // namespace assetgen
