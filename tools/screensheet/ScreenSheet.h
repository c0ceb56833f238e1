#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Image.h"

namespace screensheet {

/// One screen of the game at every size, side by side: each screenshot scaled to a common
/// height with its label under it, in rows no wider than a limit, under a title.
class ScreenSheet {
  public:
    /// `cellHeight` and `maxWidth` in pixels of the sheet.
    ScreenSheet(std::string title, int cellHeight, int maxWidth);

    /// A screenshot that cannot be read is drawn as a grey cell saying so; the caller is told
    /// through the return value, and the sheet still shows every other size.
    bool add(const std::string& label, const std::filesystem::path& png);

    [[nodiscard]] assetgen::Image compose() const;

  private:
    struct Cell {
        std::string label;
        assetgen::Image shot;  // empty when unreadable
        std::string problem;
    };

    std::string _title;
    int _cellHeight;
    int _maxWidth;
    std::vector<Cell> _cells;
};

/// Reads a PNG into an image; empty when the file is missing or not a PNG.
assetgen::Image readPng(const std::filesystem::path& png);

/// True when every pixel of `image` has the same colour (an empty image counts as flat).
bool isFlat(const assetgen::Image& image);

}  // namespace screensheet
