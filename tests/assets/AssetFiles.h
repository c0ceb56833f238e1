#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Readers for the generated asset set, written independently of the generator so the tests
// check the files as the game will see them.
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
    std::vector<std::string> duplicates;                    ///< names found on two pages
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

struct FontChar {
    int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
};

/// An AngelCode BMFont text file.
struct Font {
    std::string face;
    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    int pages = 0;
    std::string pageFile;
    std::map<std::uint32_t, FontChar> chars;
};
/// Throws std::runtime_error on a malformed file.
Font readFont(const std::filesystem::path& fnt);

/// Every regular file below `dir`, relative to it, sorted.
std::vector<std::filesystem::path> listFiles(const std::filesystem::path& dir);

}  // namespace assetfiles
