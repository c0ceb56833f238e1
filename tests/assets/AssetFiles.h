#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Font.h"

// Readers for the generated asset set, written independently of the generator so the tests
// check the files as the game will see them; fonts are read by the game's own parser.
namespace assetfiles {

/// Folder the build generated the assets into (the install layout: assets/{n}x, sounds).
std::filesystem::path assetRoot();

struct Frame {
    std::string page;  ///< file name of the PNG page
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct Atlas {
    std::map<std::string, Frame> frames;
    std::map<std::string, std::pair<int, int>> pageSizes;  ///< as declared in the JSON
    std::vector<std::string> duplicates;                   ///< names found on two pages
};

/// Reads every TexturePacker JSON-hash file of `dir`.
Atlas readAtlases(const std::filesystem::path& dir);

/// Width and height from a PNG's header, or nothing when the file is not a PNG.
std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& png);

/// Decoded pixels of a PNG as premultiplied 0xAARRGGBB, row-major.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;
    [[nodiscard]] std::uint32_t at(int x, int y) const {
        return data[static_cast<std::size_t>(y) * width + x];
    }
};
Pixels readPng(const std::filesystem::path& png);

/// A font file as the game reads it, with the engine's parser. Throws std::runtime_error
/// when the file cannot be read or the engine refuses it.
pf::Font readFont(const std::filesystem::path& fnt);

/// Every regular file below `dir`, relative to it, sorted.
std::vector<std::filesystem::path> listFiles(const std::filesystem::path& dir);

}  // namespace assetfiles
