#include "AssetRegistry.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <future>

#include "Log.h"

namespace pf {

namespace fs = std::filesystem;

namespace {

bool readText(const fs::path& path, std::string& out) {
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    if (rw == nullptr) {
        return false;
    }
    out.clear();
    char buffer[16384];
    std::size_t n = 0;
    while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) {
        out.append(buffer, n);
    }
    SDL_RWclose(rw);
    return true;
}

/// Decodes a PNG and converts it to the renderer's own pixel format, so the upload is a copy
/// and drawing needs no conversion. Safe on any thread.
SDL_Surface* decodePng(const fs::path& path, Uint32 format) {
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    if (rw == nullptr) {
        return nullptr;
    }
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (s == nullptr || format == SDL_PIXELFORMAT_UNKNOWN || s->format->format == format) {
        return s;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
    SDL_FreeSurface(s);
    return converted;
}

/// Frame number of `name` after `prefix`, or -1 when the rest is not all digits.
long frameNumber(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
        return -1;
    }
    long n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
            return -1;
        }
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

struct PendingPage {
    fs::path png;
    std::string atlasJson;  ///< for atlases; empty for a font page
    std::unique_ptr<Font> font;
    SDL_Surface* surface = nullptr;
};

}  // namespace

AssetRegistry::AssetRegistry(SDL_Renderer* renderer, float scale)
    : _renderer(renderer), _scale(scale > 0.0f ? scale : 1.0f) {
    _placeholder.name = "(missing)";
    _placeholder.placeholder = true;
    _placeholder.width = 32.0f;
    _placeholder.height = 32.0f;
    // Magenta and black checks: impossible to overlook on screen.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    if (s != nullptr) {
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool on = ((x / 4) + (y / 4)) % 2 == 0;
                px[y * (s->pitch / 4) + x] = on ? SDL_MapRGBA(s->format, 255, 0, 255, 255)
                                                : SDL_MapRGBA(s->format, 0, 0, 0, 255);
            }
        }
        _placeholder.texture = makeTexture(s);
        SDL_FreeSurface(s);
    }
    _placeholder.source = SDL_Rect{0, 0, 8, 8};
}

AssetRegistry::~AssetRegistry() {
    for (auto& [name, chunk] : _effects) {
        Mix_FreeChunk(chunk);
    }
    for (auto& [name, mus] : _music) {
        Mix_FreeMusic(mus);
    }
    for (SDL_Texture* t : _textures) {
        SDL_DestroyTexture(t);
    }
}

SDL_Texture* AssetRegistry::makeTexture(SDL_Surface* surface) {
    if (_renderer == nullptr || surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, surface);
    if (t == nullptr) {
        Log::error(std::string("Could not make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    _textures.push_back(t);
    return t;
}

AssetRegistry::LoadReport AssetRegistry::loadFolder(const fs::path& dir) {
    LoadReport report;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec)) {
            files.push_back(entry.path());
        }
    }
    if (ec) {
        Log::error("Could not read the asset folder " + dir.string() + ": " + ec.message());
        ++report.failures;
        return report;
    }
    std::sort(files.begin(), files.end());
    return loadFiles(files);
}

AssetRegistry::LoadReport AssetRegistry::loadFiles(const std::vector<fs::path>& files) {
    LoadReport report;
    std::vector<PendingPage> pages;
    for (const fs::path& file : files) {
        const std::string ext = file.extension().string();
        const std::string stem = file.stem().string();
        if (ext == ".json") {
            PendingPage p;
            if (!readText(file, p.atlasJson)) {
                Log::error("Could not read " + file.string());
                ++report.failures;
                continue;
            }
            p.png = file;
            p.png.replace_extension(".png");
            pages.push_back(std::move(p));
        } else if (ext == ".fnt") {
            std::string text;
            std::string error;
            auto font = std::make_unique<Font>();
            if (!readText(file, text) || !font->parse(text, error)) {
                Log::error("Could not load the font " + file.string() + ": " +
                           (error.empty() ? "unreadable" : error));
                ++report.failures;
                continue;
            }
            PendingPage p;
            p.png = file.parent_path() / font->pageFile();
            p.font = std::move(font);
            pages.push_back(std::move(p));
        } else if (ext == ".wav") {
            Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
            if (chunk == nullptr) {
                Log::error("Could not load the sound " + file.string() + ": " + Mix_GetError());
                ++report.failures;
                continue;
            }
            if (auto old = _effects.find(stem); old != _effects.end()) {
                Mix_FreeChunk(old->second);
            }
            _effects[stem] = chunk;
            ++report.sounds;
        } else if (ext == ".ogg") {
            Mix_Music* mus = Mix_LoadMUS(file.string().c_str());
            if (mus == nullptr) {
                Log::error("Could not load the music " + file.string() + ": " + Mix_GetError());
                ++report.failures;
                continue;
            }
            if (auto old = _music.find(stem); old != _music.end()) {
                Mix_FreeMusic(old->second);
            }
            _music[stem] = mus;
            ++report.sounds;
        }
    }

    // Decoding PNG pages is the slow part of a load: spread it over threads where the
    // platform has them; uploading stays on this thread, as the renderer requires.
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    if (_renderer != nullptr) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(_renderer, &info) == 0) {
            // The first format with an alpha channel that the renderer takes as it is.
            for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
                if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) &&
                    !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i])) {
                    format = info.texture_formats[i];
                    break;
                }
            }
        }
    }
#if defined(__EMSCRIPTEN__)
    for (auto& p : pages) {
        p.surface = decodePng(p.png, format);
    }
#else
    std::vector<std::future<SDL_Surface*>> decoded;
    decoded.reserve(pages.size());
    for (auto& p : pages) {
        decoded.push_back(std::async(std::launch::async, decodePng, p.png, format));
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i].surface = decoded[i].get();
    }
#endif

    for (auto& p : pages) {
        if (p.surface == nullptr) {
            Log::error("Could not decode " + p.png.string() + ": " + IMG_GetError());
            ++report.failures;
            continue;
        }
        SDL_Texture* texture = makeTexture(p.surface);
        SDL_FreeSurface(p.surface);
        p.surface = nullptr;
        if (p.font) {
            p.font->setPage(texture, _scale);
            const std::string name = p.png.stem().string();
            _fonts[name] = std::move(p.font);
            ++report.fonts;
            continue;
        }
        const auto json = nlohmann::json::parse(p.atlasJson, nullptr, false);
        if (json.is_discarded() || !json.contains("frames") || !json["frames"].is_object()) {
            Log::error("Atlas " + p.png.string() + " has no readable frame list");
            ++report.failures;
            continue;
        }
        for (const auto& [name, entry] : json["frames"].items()) {
            const auto& f = entry.value("frame", nlohmann::json::object());
            if (!f.is_object() || !f.value("w", nlohmann::json()).is_number()) {
                Log::error("Atlas " + p.png.string() + ": frame \"" + name + "\" is malformed");
                ++report.failures;
                continue;
            }
            Frame frame;
            frame.name = name;
            frame.texture = texture;
            frame.source =
                SDL_Rect{f.value("x", 0), f.value("y", 0), f.value("w", 0), f.value("h", 0)};
            frame.width = static_cast<float>(frame.source.w) / _scale;
            frame.height = static_cast<float>(frame.source.h) / _scale;
            _frames[name] = frame;
            ++report.frames;
        }
    }
    return report;
}

void AssetRegistry::noteMissing(const std::string& kind, const std::string& name) {
    if (_missing.insert(name).second) {
        Log::warning("Missing " + kind + " \"" + name + "\"");
    }
}

const Frame& AssetRegistry::frame(const std::string& name) {
    const auto it = _frames.find(name);
    if (it != _frames.end()) {
        return it->second;
    }
    noteMissing("picture", name);
    return _placeholder;
}

std::vector<const Frame*> AssetRegistry::animation(const std::string& prefix) {
    std::vector<std::pair<long, const Frame*>> found;
    for (auto it = _frames.lower_bound(prefix);
         it != _frames.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        const long n = frameNumber(it->first, prefix);
        if (n >= 0) {
            found.emplace_back(n, &it->second);
        }
    }
    if (found.empty()) {
        noteMissing("animation", prefix);
        return {&_placeholder};
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Frame*> out;
    out.reserve(found.size());
    for (const auto& [n, f] : found) {
        out.push_back(f);
    }
    return out;
}

const Font* AssetRegistry::font(const std::string& name) {
    const auto it = _fonts.find(name);
    if (it != _fonts.end()) {
        return it->second.get();
    }
    noteMissing("font", name);
    return nullptr;
}

Mix_Chunk* AssetRegistry::effect(const std::string& name) {
    const auto it = _effects.find(name);
    if (it != _effects.end()) {
        return it->second;
    }
    noteMissing("sound", name);
    return nullptr;
}

Mix_Music* AssetRegistry::music(const std::string& name) {
    const auto it = _music.find(name);
    if (it != _music.end()) {
        return it->second;
    }
    noteMissing("music", name);
    return nullptr;
}

std::vector<std::string> AssetRegistry::frameNames() const {
    std::vector<std::string> names;
    names.reserve(_frames.size());
    for (const auto& [name, f] : _frames) {
        names.push_back(name);
    }
    return names;
}

}  // namespace pf
