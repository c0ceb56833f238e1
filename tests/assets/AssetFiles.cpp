/*
 * Loads generated assets from disk into plain structures that tests can compare: atlas frames from
 * JSON, PNG sizes and pixels, and fonts. readAtlases() walks the sorted relative paths of
 * listFiles(), so its result does not depend on directory order. Bad input shows in two ways:
 * pngSize() returns nothing, while readPng(), readFont() and the JSON parsing throw.
 */
#include "AssetFiles.h"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetfiles {

namespace fs = std::filesystem;

fs::path assetRoot() {
    return fs::path(PINKFLIGHT_ASSET_ROOT);
}

Atlas readAtlases(const fs::path& dir) {
    Atlas atlas;
    for (const fs::path& rel : listFiles(dir)) {
        // A relative path with a parent lies in a subfolder, so only the JSON files directly in
        // dir are read.
        if (rel.extension() != ".json" || rel.has_parent_path()) {
            continue;
        }
        std::ifstream in(dir / rel);
        const nlohmann::json doc = nlohmann::json::parse(in);
        const std::string page = doc.at("meta").at("image").get<std::string>();
        atlas.pageSizes[page] = {doc["meta"]["size"]["w"].get<int>(),
                                 doc["meta"]["size"]["h"].get<int>()};
        for (const auto& [name, entry] : doc.at("frames").items()) {
            const auto& f = entry.at("frame");
            Frame frame{page, f.at("x").get<int>(), f.at("y").get<int>(), f.at("w").get<int>(),
                        f.at("h").get<int>()};
            // emplace keeps the first entry, so a repeated name stays with the page whose JSON
            // sorts first; a name on three pages is listed twice in duplicates.
            if (!atlas.frames.emplace(name, frame).second) {
                atlas.duplicates.push_back(name);
            }
        }
    }
    return atlas;
}

std::optional<std::pair<int, int>> pngSize(const fs::path& png) {
    std::ifstream in(png, std::ios::binary);
    // Eight bytes of signature, four of chunk length and four of chunk type, then the width at 16
    // and the height at 20. A shorter file fails the read and gives nothing.
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return std::nullopt;
    }
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    // PNG stores its numbers high byte first, so the bytes 0, 0, 4, 0 give 4 << 8 = 1024 whatever
    // the host's byte order.
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return std::make_pair(be32(16), be32(20));
}

Pixels readPng(const fs::path& png) {
    // Cairo returns a surface object even when decoding fails, so the status tells the outcome and
    // every path has to destroy it.
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.string().c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error("cannot decode " + png.string());
    }
    // Pages are ARGB32; anything else would be a generator fault worth seeing.
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        cairo_surface_destroy(s);
        throw std::runtime_error(png.string() + " is not an RGBA picture");
    }
    Pixels p;
    p.width = cairo_image_surface_get_width(s);
    p.height = cairo_image_surface_get_height(s);
    p.data.resize(static_cast<std::size_t>(p.width) * p.height);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Cairo's stride is in bytes and may include padding after each row, while Pixels is packed,
    // so rows are copied one at a time.
    for (int y = 0; y < p.height; ++y) {
        std::memcpy(&p.data[static_cast<std::size_t>(y) * p.width], data + y * stride,
                    static_cast<std::size_t>(p.width) * 4);
    }
    cairo_surface_destroy(s);
    return p;
}

pf::Font readFont(const fs::path& fnt) {
    std::ifstream in(fnt, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + fnt.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    pf::Font font;
    std::string error;
    if (!font.parse(text.str(), error)) {
        throw std::runtime_error(fnt.string() + ": " + error);
    }
    return font;
}

std::vector<fs::path> listFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    // The iterator would throw on a missing folder; here it counts as empty, and readAtlases()
    // then returns an empty atlas.
    if (!fs::exists(dir)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), dir));
        }
    }
    // Directory iteration has no specified order.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace assetfiles
