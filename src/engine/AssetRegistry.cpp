#include "AssetRegistry.h"

#include <SDL_image.h>
#include <png.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include "AtlasDescription.h"
#include "AtlasRestorer.h"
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

/// Turns RGBA32 pixels into ARGB8888 where they lie: the two differ only in the order of the
/// red and blue bytes. A view of the same pixels in the new format is answered; it owns the
/// decoded surface through its userdata (freePage() frees both).
SDL_Surface* swapRedBlue(SDL_Surface* s) {
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
        return nullptr;
    }
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
    if (SDL_MUSTLOCK(s)) {
        SDL_UnlockSurface(s);
    }
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, 32, s->pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (view != nullptr) {
        view->userdata = s;
    }
    return view;
}

/// Decodes a PNG and converts it to the renderer's own pixel format, so the upload is a copy
/// and drawing needs no conversion. Safe on any thread. The usual case, RGBA pixels for an
/// ARGB renderer, is converted in place rather than into a second surface.
SDL_Surface* decodePng(const fs::path& path, Uint32 format) {
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    if (rw == nullptr) {
        return nullptr;
    }
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (s == nullptr || format == SDL_PIXELFORMAT_UNKNOWN || s->format->format == format) {
        return s;
    }
    if (s->format->format == SDL_PIXELFORMAT_RGBA32 && format == SDL_PIXELFORMAT_ARGB8888) {
        if (SDL_Surface* view = swapRedBlue(s)) {
            return view;
        }
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
    SDL_FreeSurface(s);
    return converted;
}

void freePage(SDL_Surface* s) {
    auto* owner = static_cast<SDL_Surface*>(s->userdata);
    SDL_FreeSurface(s);
    SDL_FreeSurface(owner);  // null for a surface that owns its pixels
}

/// What a PNG's header says; all 0 when it cannot be read.
struct PngHeader {
    int width = 0;
    int height = 0;
    /// 8-bit RGBA rows, not interlaced: what decodePngInto() takes.
    bool plainRgba = false;

    /// The decoded size, 32 bits a pixel.
    [[nodiscard]] std::size_t bytes() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
};

PngHeader pngHeader(const fs::path& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    if (rw == nullptr) {
        return {};
    }
    Uint8 head[29];
    const bool ok = SDL_RWread(rw, head, 1, sizeof head) == sizeof head && head[1] == 'P' &&
                    head[2] == 'N' && head[3] == 'G';
    SDL_RWclose(rw);
    if (!ok) {
        return {};
    }
    const auto be32 = [&](int at) {
        return (Uint32{head[at]} << 24) | (Uint32{head[at + 1]} << 16) |
               (Uint32{head[at + 2]} << 8) | Uint32{head[at + 3]};
    };
    const Uint32 w = be32(16);
    const Uint32 h = be32(20);
    if (w == 0 || h == 0 || w > 0x7FFFFFu || h > 0x7FFFFFu) {
        return {};
    }
    PngHeader header;
    header.width = static_cast<int>(w);
    header.height = static_cast<int>(h);
    header.plainRgba = head[24] == 8 && head[25] == PNG_COLOR_TYPE_RGBA && head[28] == 0;
    return header;
}

/// Decodes an 8-bit RGBA PNG straight into `into`, an ARGB8888 surface of the PNG's size
/// whose pixels someone else owns (a texture's). Safe on any thread. False, with SDL's error
/// set, when the file is not such a PNG or is damaged.
bool decodePngInto(const fs::path& path, SDL_Surface* into) {
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (file == nullptr) {
        SDL_SetError("cannot open the file");
        return false;
    }
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, nullptr,
        [](png_structp p, png_const_charp message) {
            SDL_SetError("%s", message);
            png_longjmp(p, 1);
        },
        [](png_structp, png_const_charp) {});
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    bool ok = info != nullptr;
    if (!ok) {
        SDL_SetError("out of memory");
    } else if (setjmp(png_jmpbuf(png)) != 0) {
        ok = false;  // the error handler has said why
    } else {
        png_init_io(png, file);
        png_read_info(png, info);
        if (png_get_image_width(png, info) != static_cast<png_uint_32>(into->w) ||
            png_get_image_height(png, info) != static_cast<png_uint_32>(into->h) ||
            png_get_bit_depth(png, info) != 8 ||
            png_get_color_type(png, info) != PNG_COLOR_TYPE_RGBA ||
            png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
            SDL_SetError("the picture is not the 8-bit RGBA its header promised");
            ok = false;
        } else {
            // ARGB8888 words lie in memory as B, G, R, A on little-endian machines.
            if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
                png_set_bgr(png);
            } else {
                png_set_swap_alpha(png);
            }
            png_read_update_info(png, info);
            auto* pixels = static_cast<png_bytep>(into->pixels);
            for (int y = 0; y < into->h; ++y) {
                png_read_row(png, pixels + static_cast<std::size_t>(y) * into->pitch, nullptr);
            }
            png_read_end(png, nullptr);
        }
    }
    png_destroy_read_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr,
                            nullptr);
    std::fclose(file);
    return ok;
}

/// Frame number of `name` after `prefix`, or -1 when the rest is not all digits.
/// `text` as a plain decimal number; NaN for anything else.
double number(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) {
        return std::nan("");
    }
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0' ? v : std::nan("");
}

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

}  // namespace

struct AssetRegistry::PendingPage {
    fs::path png;
    PngHeader header;
    /// The texture being decoded into, from the moment its decoding begins until it is
    /// uploaded (then `texture`); null when the page is decoded into a surface of its own.
    SDL_Texture* prepared = nullptr;
    std::unique_ptr<AtlasDescription> atlas;  ///< null for a font page
    std::unique_ptr<Font> font;
    bool uploaded = false;
    SDL_Texture* texture = nullptr;
    /// For an atlas that stores pictures trimmed or turned: the pages they were laid out
    /// on again, whole and upright (`texture` is then null), and where each entry lies.
    std::vector<SDL_Texture*> restored;
    std::vector<AtlasRestorer::Place> places;
    std::string error;  ///< why the page could not be decoded
    bool decoded = false;
};

/// A load under way: its pages (in the files' order), the sounds still to load, the decoder.
struct AssetRegistry::Load {
    std::vector<PendingPage> pages;
    std::size_t registered = 0;  ///< pages whose frames and fonts are in
    std::vector<fs::path> sounds;
    std::size_t soundsLoaded = 0;
    std::unique_ptr<PageLoader> loader;

    /// Stops the workers and destroys the textures still being decoded into.
    ~Load() {
        loader.reset();
        for (PendingPage& p : pages) {
            if (p.prepared != nullptr) {
                SDL_DestroyTexture(p.prepared);
            }
        }
    }
};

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
    _load.reset();  // the workers stop before what they decode for goes
    for (auto& [name, chunk] : _effects) {
        Mix_FreeChunk(chunk);
    }
    if (_openMusic != nullptr) {
        Mix_FreeMusic(_openMusic);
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

SDL_Texture* AssetRegistry::adoptTexture(SDL_Texture* texture, bool decoded) {
    if (!decoded) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    _textures.push_back(texture);
    return texture;
}

std::vector<fs::path> AssetRegistry::filesOf(const fs::path& dir, LoadReport& report) {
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
        return {};
    }
    std::sort(files.begin(), files.end());
    return files;
}

AssetRegistry::LoadReport AssetRegistry::loadFolder(const fs::path& dir) {
    LoadReport unreadable;
    const auto files = filesOf(dir, unreadable);
    if (unreadable.failures != 0) {
        return unreadable;
    }
    return loadFiles(files);
}

AssetRegistry::LoadReport AssetRegistry::loadFiles(const std::vector<fs::path>& files) {
    startLoading(files);
    continueLoading(std::chrono::nanoseconds::max());
    return _report;
}

void AssetRegistry::setPageCodec(PageLoader::Codec codec, int workers) {
    _codec = std::move(codec);
    _codecWorkers = workers;
}

Uint32 AssetRegistry::pageFormat() const {
    if (_renderer == nullptr) {
        return SDL_PIXELFORMAT_UNKNOWN;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) != 0) {
        return SDL_PIXELFORMAT_UNKNOWN;
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) &&
            !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i])) {
            return info.texture_formats[i];
        }
    }
    return SDL_PIXELFORMAT_UNKNOWN;
}

void AssetRegistry::startLoading(const std::vector<fs::path>& files) {
    if (_load) {
        continueLoading(std::chrono::nanoseconds::max());
    }
    _report = LoadReport{};
    auto load = std::make_unique<Load>();
    for (const fs::path& file : files) {
        const std::string ext = file.extension().string();
        if (ext == ".json") {
            PendingPage p;
            std::string text;
            if (!readText(file, text)) {
                Log::error("Could not read " + file.string());
                ++_report.failures;
                continue;
            }
            p.atlas = std::make_unique<AtlasDescription>();
            std::string error;
            if (!p.atlas->parse(text, error)) {
                Log::error("Atlas " + file.string() + " has no readable frame list: " + error);
                ++_report.failures;
                continue;
            }
            if (p.atlas->image().empty()) {
                p.png = file;
                p.png.replace_extension(".png");
            } else {
                p.png = file.parent_path() / p.atlas->image();
            }
            load->pages.push_back(std::move(p));
        } else if (ext == ".fnt") {
            std::string text;
            std::string error;
            auto font = std::make_unique<Font>();
            if (!readText(file, text) || !font->parse(text, error)) {
                Log::error("Could not load the font " + file.string() + ": " +
                           (error.empty() ? "unreadable" : error));
                ++_report.failures;
                continue;
            }
            PendingPage p;
            p.png = file.parent_path() / font->pageFile();
            p.font = std::move(font);
            load->pages.push_back(std::move(p));
        } else if (ext == ".wav" || ext == ".ogg") {
            load->sounds.push_back(file);
        } else if (ext == ".sizes") {
            loadSizes(file);
        }
    }

    std::vector<PageLoader::Request> requests;
    requests.reserve(load->pages.size());
    for (PendingPage& p : load->pages) {
        p.header = pngHeader(p.png);
        requests.push_back({p.png, p.header.bytes()});
        if (p.atlas) {
            if (p.header.width > 0) {
                p.atlas->checkPage(p.header.width, p.header.height);
            }
            for (const std::string& problem : p.atlas->problems()) {
                Log::error("Atlas " + p.png.string() + ": " + problem +
                           "; the picture counts as missing");
                ++_report.failures;
            }
        }
    }
    PageLoader::Codec codec = _codec;
    if (!codec.decode) {
        const Uint32 format = pageFormat();
        codec.decode = [format](const fs::path& png) { return decodePng(png, format); };
        codec.free = freePage;
        if (decodesIntoTextures(format)) {
            Load* pending = load.get();
            codec.prepare = [this, pending](std::size_t page) -> SDL_Surface* {
                PendingPage& p = pending->pages[page];
                // A page laid out again is read, not drawn from.
                if (!p.header.plainRgba || (p.atlas && !p.atlas->allPlain())) {
                    return nullptr;
                }
                return prepareTexture(p.header.width, p.header.height, p.prepared);
            };
            codec.decodeInto = decodePngInto;
        }
    }
    const int workers =
        _codecWorkers >= 0 ? _codecWorkers : PageLoader::workersFor(requests.size());
    load->loader = std::make_unique<PageLoader>(std::move(requests), workers, std::move(codec));
    _load = std::move(load);
}

bool AssetRegistry::decodesIntoTextures(Uint32 format) const {
    // A software renderer's texture is plain memory, kept as it is written: a page decoded
    // into it needs neither a surface of its own nor a copy. Other renderers keep a second
    // copy of a texture that can be written, so they are given surfaces to upload.
    SDL_RendererInfo info;
    return format == SDL_PIXELFORMAT_ARGB8888 && _renderer != nullptr &&
           SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Surface* AssetRegistry::prepareTexture(int width, int height, SDL_Texture*& texture) {
    SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, width, height);
    if (t == nullptr) {
        return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    SDL_Surface* into = nullptr;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        into = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch,
                                                  SDL_PIXELFORMAT_ARGB8888);
    }
    if (into == nullptr) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    texture = t;
    return into;
}

void AssetRegistry::loadSound(const fs::path& file) {
    const std::string stem = file.stem().string();
    if (file.extension() == ".wav") {
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
        if (chunk == nullptr) {
            Log::error("Could not load the sound " + file.string() + ": " + Mix_GetError());
            ++_report.failures;
            return;
        }
        // The mixer converts the samples in a buffer made for its widest step (four times the
        // file's mono samples) and keeps all of it: give back what the sound does not use.
        if (chunk->allocated != 0 && chunk->alen > 0) {
            if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen); fitted != nullptr) {
                chunk->abuf = static_cast<Uint8*>(fitted);
            }
        }
        if (auto old = _effects.find(stem); old != _effects.end()) {
            Mix_FreeChunk(old->second);
        }
        _effects[stem] = chunk;
    } else {
        // Only the track that plays is kept open (its decoder holds a few hundred kilobytes):
        // here the file need only be an Ogg stream; music() opens it.
        char magic[4] = {};
        SDL_RWops* in = SDL_RWFromFile(file.string().c_str(), "rb");
        const bool read = in != nullptr && SDL_RWread(in, magic, 1, sizeof(magic)) == sizeof(magic);
        if (in != nullptr) {
            SDL_RWclose(in);
        }
        if (!read || std::memcmp(magic, "OggS", sizeof(magic)) != 0) {
            Log::error("Could not load the music " + file.string() + ": " +
                       (in == nullptr ? std::string(SDL_GetError()) : "not an Ogg stream"));
            ++_report.failures;
            return;
        }
        _musicFiles[stem] = file;
        _brokenMusic.erase(stem);
    }
    ++_report.sounds;
}

bool AssetRegistry::continueLoading(std::chrono::nanoseconds budget) {
    if (!_load) {
        return true;
    }
    using Clock = std::chrono::steady_clock;
    const bool all = budget == std::chrono::nanoseconds::max();
    const auto deadline = all ? Clock::time_point::max() : Clock::now() + budget;
    PageLoader& loader = *_load->loader;
    const auto upload = [&](PageLoader::Page& page) {
        PendingPage& p = _load->pages[page.index];
        p.decoded = page.surface != nullptr;
        p.error = std::move(page.error);
        if (p.decoded && p.atlas && !p.atlas->allPlain()) {
            restorePage(p, page.surface);
            loader.release(page);
            if (p.prepared != nullptr) {
                SDL_DestroyTexture(std::exchange(p.prepared, nullptr));  // decoded into, unused
            }
        } else {
            if (p.prepared != nullptr) {
                p.texture = adoptTexture(std::exchange(p.prepared, nullptr), p.decoded);
            } else {
                p.texture = makeTexture(page.surface);
            }
            loader.release(page);  // the surface goes as soon as its texture exists
        }
        p.uploaded = true;
    };
    const auto finish = [&] {
        registerUploaded();
        if (loader.finished() && _load->soundsLoaded == _load->sounds.size()) {
            _load.reset();
            return true;
        }
        return false;
    };

    // Without workers next() decodes on this thread, so the budget is looked at after each
    // page (one at least a call); with them, a texture is quick to make.
    const auto over = [&] { return !all && Clock::now() >= deadline; };
    for (;;) {
        // Textures first: each one made lets another page begin.
        while (auto page = loader.next(std::chrono::nanoseconds::zero())) {
            upload(*page);
            if (over()) {
                return finish();
            }
        }
        if (finish()) {
            return true;
        }
        if (_load->soundsLoaded < _load->sounds.size()) {
            loadSound(_load->sounds[_load->soundsLoaded++]);  // the workers decode meanwhile
        } else if (loader.workers() > 0) {
            const auto now = Clock::now();
            if (now >= deadline) {
                return false;
            }
            const auto wait =
                all ? std::chrono::nanoseconds::max()
                    : std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now);
            if (auto page = loader.next(wait)) {
                upload(*page);
            }
        }
        if (over()) {
            return finish();
        }
    }
}

void AssetRegistry::registerUploaded() {
    Load& load = *_load;
    const std::size_t before = _frames.size();
    for (; load.registered < load.pages.size() && load.pages[load.registered].uploaded;
         ++load.registered) {
        PendingPage& p = load.pages[load.registered];
        if (!p.decoded) {
            Log::error("Could not decode " + p.png.string() + ": " + p.error);
            ++_report.failures;
            continue;
        }
        SDL_Texture* texture = p.texture;
        if (p.font) {
            p.font->setPage(texture, _scale);
            const std::string name = p.png.stem().string();
            Font& font = *(_fonts[name] = std::move(p.font));
            attachCuts(name, font);
            ++_report.fonts;
            continue;
        }
        const std::vector<AtlasEntry>& entries = p.atlas->entries();
        const bool restored = !p.places.empty();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const AtlasEntry& e = entries[i];
            Frame frame;
            frame.name = e.name;
            if (restored) {
                frame.texture = p.restored[p.places[i].page];
                frame.source = p.places[i].rect;
            } else {
                frame.texture = texture;
                frame.source = e.stored;
            }
            frame.width = static_cast<float>(e.sourceW) / _scale;
            frame.height = static_cast<float>(e.sourceH) / _scale;
            _frames[e.name] = frame;
            ++_report.frames;
        }
        p.atlas.reset();
    }
    if (_frames.size() != before) {
        _animations.clear();  // new frames may join an animation worked out before
    }
}

void AssetRegistry::restorePage(PendingPage& p, SDL_Surface* page) {
    // The pictures' new pages take no more than the largest page we support, and no more than
    // the renderer takes.
    int maxSide = 4096;
    SDL_RendererInfo info;
    if (_renderer != nullptr && SDL_GetRendererInfo(_renderer, &info) == 0 &&
        info.max_texture_width > 0 && info.max_texture_height > 0) {
        maxSide = std::min({maxSide, info.max_texture_width, info.max_texture_height});
    }
    AtlasRestorer restorer;
    std::string error;
    if (!restorer.restore(page, p.atlas->entries(), maxSide, error)) {
        p.decoded = false;
        p.error = "its trimmed or turned pictures could not be laid out: " + error;
        return;
    }
    // Made as the page itself would have been, so that what reads textures back (the
    // software renderer's uniform rows) treats them alike.
    for (SDL_Surface* s : restorer.pages()) {
        SDL_Texture* texture = nullptr;
        SDL_Surface* into =
            decodesIntoTextures(s->format->format) ? prepareTexture(s->w, s->h, texture) : nullptr;
        if (into == nullptr) {
            p.restored.push_back(makeTexture(s));
            continue;
        }
        for (int y = 0; y < s->h; ++y) {
            std::memcpy(
                static_cast<Uint8*>(into->pixels) + static_cast<std::ptrdiff_t>(y) * into->pitch,
                static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                static_cast<std::size_t>(s->w) * 4);
        }
        SDL_FreeSurface(into);
        p.restored.push_back(adoptTexture(texture, true));
    }
    p.places = restorer.places();
}

void AssetRegistry::loadSizes(const fs::path& file) {
    std::string text;
    if (!readText(file, text)) {
        Log::error("Could not read " + file.string() + "; missing pictures take 32x32 points");
        ++_report.failures;
        return;
    }
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    int bad = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.find_first_not_of(' ') == std::string::npos) {
            continue;  // a blank line
        }
        // Names may hold spaces: the sizes are the last two fields.
        const std::size_t hAt = line.rfind(' ');
        const std::size_t wAt =
            hAt == std::string::npos || hAt == 0 ? std::string::npos : line.rfind(' ', hAt - 1);
        double w = 0.0;
        double h = 0.0;
        std::string name;
        if (wAt != std::string::npos && wAt > 0) {
            name = line.substr(0, wAt);
            w = number(line.substr(wAt + 1, hAt - wAt - 1));
            h = number(line.substr(hAt + 1));
        }
        // No picture is anywhere near this many points a side.
        constexpr double kLargest = 1 << 16;
        if (name.empty() || !(w > 0.0 && w <= kLargest) || !(h > 0.0 && h <= kLargest)) {
            if (bad++ == 0) {
                Log::error(file.string() + ":" + std::to_string(lineNo) +
                           " is not NAME WIDTH HEIGHT with sizes in points; skipped");
            }
            continue;
        }
        _expectedSizes[name] = SDL_FPoint{static_cast<float>(w), static_cast<float>(h)};
    }
    if (bad != 0) {
        ++_report.failures;
    }
}

const Frame& AssetRegistry::placeholderFor(const std::string& name) {
    const auto size = _expectedSizes.find(name);
    if (size == _expectedSizes.end()) {
        return _placeholder;
    }
    const auto made = _sizedPlaceholders.find(name);
    if (made != _sizedPlaceholders.end()) {
        return made->second;
    }
    Frame f = _placeholder;
    f.width = size->second.x;
    f.height = size->second.y;
    return _sizedPlaceholders.emplace(name, f).first->second;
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
    return placeholderFor(name);
}

const std::vector<const Frame*>& AssetRegistry::animation(std::string_view name) {
    if (const auto cached = _animations.find(name); cached != _animations.end()) {
        return cached->second;
    }
    const std::string prefix(name);  // the first use only: later ones find the cached list
    std::vector<std::pair<long, const Frame*>> found;
    for (auto it = _frames.lower_bound(prefix);
         it != _frames.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        const long n = frameNumber(it->first, prefix);
        if (n >= 0) {
            found.emplace_back(n, &it->second);
        }
    }
    std::vector<const Frame*> out;
    if (found.empty()) {
        noteMissing("animation", prefix);
        const auto first = _expectedSizes.lower_bound(prefix);
        const bool known = first != _expectedSizes.end() && frameNumber(first->first, prefix) >= 0;
        out.push_back(&(known ? placeholderFor(first->first) : _placeholder));
    } else {
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        out.reserve(found.size());
        for (const auto& [n, f] : found) {
            out.push_back(f);
        }
    }
    return _animations.emplace(prefix, std::move(out)).first->second;
}

void AssetRegistry::attachCuts(const std::string& name, Font& font) {
    const std::size_t at = name.find('@');
    if (at != std::string::npos) {
        const auto family = _fonts.find(name.substr(0, at));
        if (family != _fonts.end()) {
            family->second->addCut(&font);
        }
        return;
    }
    const std::string prefix = name + "@";
    for (auto it = _fonts.lower_bound(prefix); it != _fonts.end() && it->first.starts_with(prefix);
         ++it) {
        font.addCut(it->second.get());
    }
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
    if (_openMusic != nullptr && _openMusicName == name) {
        return _openMusic;
    }
    const auto it = _musicFiles.find(name);
    if (it == _musicFiles.end()) {
        noteMissing("music", name);
        return nullptr;
    }
    if (_brokenMusic.count(name) != 0) {
        return nullptr;
    }
    const std::string path = it->second.string();
    Mix_Music* mus = Mix_LoadMUS_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (mus == nullptr) {
        Log::error("Could not load the music " + path + ": " + Mix_GetError());
        _brokenMusic.insert(name);
        return nullptr;
    }
    if (_openMusic != nullptr) {
        Mix_FreeMusic(_openMusic);
    }
    _openMusic = mus;
    _openMusicName = name;
    return mus;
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
