#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Font.h"
#include "Frame.h"

namespace pf {

/// Every picture, font and sound of the game, by name.
///
/// loadFolder() registers what a folder holds: atlases (PNG pages with TexturePacker
/// JSON-hash files), AngelCode BMFont fonts (.fnt with a PNG page), effects (.wav) and music
/// (.ogg), each under its file or frame name without folder and extension. A name asked for
/// but not registered is logged once, remembered (missingNames) and answered with a
/// visible placeholder, so the game goes on and tests can assert nothing was missing.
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
    /// Loads every asset file of `dir`. Pages are decoded in parallel where threads exist.
    LoadReport loadFolder(const std::filesystem::path& dir);
    /// Loads the given asset files (an atlas by its .json, a font by its .fnt, sounds).
    LoadReport loadFiles(const std::vector<std::filesystem::path>& files);

    [[nodiscard]] float scale() const { return _scale; }
    [[nodiscard]] SDL_Renderer* renderer() const { return _renderer; }

    [[nodiscard]] bool hasFrame(const std::string& name) const { return _frames.count(name) != 0; }
    /// The frame, or the placeholder for a missing name.
    const Frame& frame(const std::string& name);
    /// Frames named prefix + digits, in the order of their numbers; a placeholder alone when
    /// there is none.
    std::vector<const Frame*> animation(const std::string& prefix);
    /// Null (logged once) for a missing font.
    const Font* font(const std::string& name);
    Mix_Chunk* effect(const std::string& name);
    Mix_Music* music(const std::string& name);

    /// Names asked for and not found, sorted.
    [[nodiscard]] std::vector<std::string> missingNames() const {
        return {_missing.begin(), _missing.end()};
    }
    [[nodiscard]] std::size_t frameCount() const { return _frames.size(); }
    [[nodiscard]] std::vector<std::string> frameNames() const;

  private:
    void noteMissing(const std::string& kind, const std::string& name);
    SDL_Texture* makeTexture(SDL_Surface* surface);

    SDL_Renderer* _renderer;
    float _scale;
    std::vector<SDL_Texture*> _textures;
    std::map<std::string, Frame> _frames;
    std::map<std::string, std::unique_ptr<Font>> _fonts;
    std::map<std::string, Mix_Chunk*> _effects;
    std::map<std::string, Mix_Music*> _music;
    std::set<std::string> _missing;
    Frame _placeholder;
};

}  // namespace pf
