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

fs::path assetRoot() { return fs::path(PINKFLIGHT_ASSET_ROOT); }

Atlas readAtlases(const fs::path& dir) {
    Atlas atlas;
    for (const fs::path& rel : listFiles(dir)) {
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
            if (!atlas.frames.emplace(name, frame).second) {
                atlas.duplicates.push_back(name);
            }
        }
    }
    return atlas;
}

std::optional<std::pair<int, int>> pngSize(const fs::path& png) {
    std::ifstream in(png, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return std::nullopt;
    }
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return std::make_pair(be32(16), be32(20));
}

Pixels readPng(const fs::path& png) {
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
    for (int y = 0; y < p.height; ++y) {
        std::memcpy(&p.data[static_cast<std::size_t>(y) * p.width], data + y * stride,
                    static_cast<std::size_t>(p.width) * 4);
    }
    cairo_surface_destroy(s);
    return p;
}

namespace {

/// key=value pairs of one BMFont line; quoted values keep their spaces.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    std::size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
        const std::size_t eq = line.find('=', i);
        if (eq == std::string::npos) {
            break;
        }
        const std::string key = line.substr(i, eq - i);
        std::size_t end;
        std::string value;
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            end = line.find('"', eq + 2);
            if (end == std::string::npos) {
                throw std::runtime_error("unterminated quote in: " + line);
            }
            value = line.substr(eq + 2, end - eq - 2);
            ++end;
        } else {
            end = std::min(line.find(' ', eq), line.size());
            value = line.substr(eq + 1, end - eq - 1);
        }
        out[key] = value;
        i = end;
    }
    return out;
}

int number(const std::map<std::string, std::string>& f, const std::string& key) {
    auto it = f.find(key);
    if (it == f.end()) {
        throw std::runtime_error("missing field " + key);
    }
    std::size_t used = 0;
    const int v = std::stoi(it->second, &used);
    if (used != it->second.size()) {
        throw std::runtime_error("field " + key + " is not a number: " + it->second);
    }
    return v;
}

}  // namespace

Font readFont(const fs::path& fnt) {
    std::ifstream in(fnt);
    if (!in) {
        throw std::runtime_error("cannot open " + fnt.string());
    }
    Font font;
    int declaredChars = -1;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string tag = line.substr(0, line.find(' '));
        const auto f = fields(line);
        if (tag == "info") {
            font.face = f.at("face");
            font.size = number(f, "size");
        } else if (tag == "common") {
            font.lineHeight = number(f, "lineHeight");
            font.base = number(f, "base");
            font.scaleW = number(f, "scaleW");
            font.scaleH = number(f, "scaleH");
            font.pages = number(f, "pages");
        } else if (tag == "page") {
            font.pageFile = f.at("file");
        } else if (tag == "chars") {
            declaredChars = number(f, "count");
        } else if (tag == "char") {
            FontChar c{number(f, "x"),       number(f, "y"),       number(f, "width"),
                       number(f, "height"),  number(f, "xoffset"), number(f, "yoffset"),
                       number(f, "xadvance")};
            font.chars[static_cast<std::uint32_t>(number(f, "id"))] = c;
        }
    }
    if (font.lineHeight <= 0 || font.pageFile.empty() || font.pages != 1) {
        throw std::runtime_error(fnt.string() + ": no usable common or page line");
    }
    if (declaredChars != static_cast<int>(font.chars.size())) {
        throw std::runtime_error(fnt.string() + ": chars count does not match the char lines");
    }
    return font;
}

std::vector<fs::path> listFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    if (!fs::exists(dir)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file()) {
            files.push_back(fs::relative(entry.path(), dir));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace assetfiles
