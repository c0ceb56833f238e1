#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Font.h"
#include "Frame.h"
#include "PageLoader.h"

namespace pf {

/// Every picture, font and sound of the game, by name.
///
/// loadFolder() registers what a folder holds: atlases (PNG pages with TexturePacker JSON
/// files, hash or array, pictures stored plain, trimmed or turned: AtlasDescription),
/// AngelCode BMFont fonts (.fnt, text or XML, with a PNG page), effects (.wav) and music
/// (.ogg), each under its file or frame name without folder and extension; a font file
/// NAME@SIZE is also a cut of the font NAME (Font::cutFor). A name asked for
/// but not registered is logged once, remembered (missingNames) and answered with a
/// visible placeholder, so the game goes on and tests can assert nothing was missing. A
/// `.sizes` file ("NAME WIDTH HEIGHT" lines, points) gives the sizes the pictures should
/// have: a missing one's placeholder takes its size, so that layouts built on it hold;
/// other names get 32×32 points.
class AssetRegistry {
  public:
    /// `renderer` may be null (then pages are decoded but no textures made). `scale` is the
    /// artwork set's pixels per point.
    AssetRegistry(SDL_Renderer* renderer, float scale);
    ~AssetRegistry();
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    struct LoadReport {
        int frames = 0;
        int fonts = 0;
        int sounds = 0;
        int failures = 0;  ///< files that could not be read or parsed (logged)
    };
    /// Loads every asset file of `dir`, all within the call.
    LoadReport loadFolder(const std::filesystem::path& dir);
    /// Loads the given asset files (an atlas by its .json, a font by its .fnt, sounds), all
    /// within the call.
    LoadReport loadFiles(const std::vector<std::filesystem::path>& files);
    /// The asset files of `dir`, sorted; none, logged and counted in `report`, when the
    /// folder cannot be read.
    static std::vector<std::filesystem::path> filesOf(const std::filesystem::path& dir,
                                                      LoadReport& report);

    /// Starts loading the given files, to be carried on by continueLoading(): descriptions
    /// are read now, pages are decoded by a PageLoader (on its workers where there are any),
    /// and textures, sounds and frame names come on this thread. A load going on is first
    /// finished.
    void startLoading(const std::vector<std::filesystem::path>& files);
    /// Makes the textures of the pages decoded so far and loads sounds, for up to `budget`
    /// (waiting for pages when there is nothing else to do; without workers, decoding them
    /// here, one page at least a call). nanoseconds::max() finishes the load. True when no load is
    /// going on; then loadReport() holds the last load's figures.
    bool continueLoading(std::chrono::nanoseconds budget);
    [[nodiscard]] bool loading() const { return _load != nullptr; }
    [[nodiscard]] const LoadReport& loadReport() const { return _report; }

    /// How pages are decoded and freed from now on (tests count surfaces through it); the
    /// default decodes PNG files into the renderer's format. `workers` -1 takes one per core.
    void setPageCodec(PageLoader::Codec codec, int workers = -1);
    /// Textures made so far (the placeholder's among them).
    [[nodiscard]] std::size_t textureCount() const { return _textures.size(); }

    [[nodiscard]] float scale() const { return _scale; }
    [[nodiscard]] SDL_Renderer* renderer() const { return _renderer; }

    [[nodiscard]] bool hasFrame(const std::string& name) const { return _frames.count(name) != 0; }
    /// The frame, or the placeholder for a missing name.
    const Frame& frame(const std::string& name);
    /// Frames named prefix + digits, in the order of their numbers; a placeholder alone when
    /// there is none. Worked out on the first call for a prefix and kept (a load drops them).
    const std::vector<const Frame*>& animation(std::string_view prefix);
    /// Null (logged once) for a missing font.
    const Font* font(const std::string& name);
    Mix_Chunk* effect(const std::string& name);
    /// The music `name`, opened now unless it is the track opened last. One track is open at
    /// a time, as one plays at a time: opening another closes the last, which stops it if it
    /// still plays. Null (logged once) for a missing track or one that cannot be opened.
    Mix_Music* music(const std::string& name);

    /// Names asked for and not found, sorted.
    [[nodiscard]] std::vector<std::string> missingNames() const {
        return {_missing.begin(), _missing.end()};
    }
    [[nodiscard]] std::size_t frameCount() const { return _frames.size(); }
    [[nodiscard]] std::vector<std::string> frameNames() const;

  private:
    struct Load;
    struct PendingPage;

    void noteMissing(const std::string& kind, const std::string& name);
    /// Reads the pictures' expected sizes from a `.sizes` file; bad lines are logged.
    void loadSizes(const std::filesystem::path& file);
    /// The placeholder of a missing picture: of its expected size where one is known.
    const Frame& placeholderFor(const std::string& name);
    SDL_Texture* makeTexture(SDL_Surface* surface);
    /// Takes a texture a page was decoded into (destroyed when it was not); null then.
    SDL_Texture* adoptTexture(SDL_Texture* texture, bool decoded);
    /// Whether pages are decoded straight into their textures' pixels.
    [[nodiscard]] bool decodesIntoTextures(Uint32 format) const;
    /// A locked ARGB8888 texture of that size in `texture` and a surface over its pixels;
    /// null (nothing made) when the texture cannot be made.
    SDL_Surface* prepareTexture(int width, int height, SDL_Texture*& texture);
    /// The texture format pages are decoded into: the renderer's first with alpha.
    [[nodiscard]] Uint32 pageFormat() const;
    void loadSound(const std::filesystem::path& file);
    /// Lays an atlas page's pictures out again whole and upright and makes the textures of
    /// the pages they go on; on failure the page counts as not decoded.
    void restorePage(PendingPage& p, SDL_Surface* page);
    /// Gives the frame names and fonts of the pages uploaded so far, in the files' order.
    void registerUploaded();
    /// Links a font just registered with its cuts: the cut NAME@SIZE to the font NAME, or a
    /// font to the cuts of it registered before.
    void attachCuts(const std::string& name, Font& font);

    SDL_Renderer* _renderer;
    float _scale;
    std::vector<SDL_Texture*> _textures;
    std::map<std::string, Frame> _frames;
    std::map<std::string, std::unique_ptr<Font>> _fonts;
    std::map<std::string, Mix_Chunk*> _effects;
    /// The music files found by the load, by name; a track is opened when it is asked for.
    std::map<std::string, std::filesystem::path> _musicFiles;
    std::set<std::string> _brokenMusic;  ///< tracks that could not be opened; logged once
    Mix_Music* _openMusic = nullptr;
    std::string _openMusicName;
    std::set<std::string> _missing;
    std::map<std::string, std::vector<const Frame*>, std::less<>> _animations;
    Frame _placeholder;
    std::map<std::string, SDL_FPoint, std::less<>> _expectedSizes;
    std::map<std::string, Frame> _sizedPlaceholders;  ///< made on first use, kept
    std::unique_ptr<Load> _load;
    LoadReport _report;
    PageLoader::Codec _codec;  ///< empty: the default
    int _codecWorkers = -1;
};

}  // namespace pf
