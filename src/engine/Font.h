#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "Glyph.h"

namespace pf {

/// An AngelCode BMFont (text format) with one page. Metrics are in page pixels; `scale`
/// (pixels per point of the artwork set) turns them into points.
class Font {
  public:
    /// Parses the .fnt text. False, with `error` set, when a required line is missing or
    /// malformed.
    bool parse(const std::string& text, std::string& error);

    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] const std::string& pageFile() const { return _pageFile; }
    [[nodiscard]] int size() const { return _size; }
    [[nodiscard]] int lineHeight() const { return _lineHeight; }
    [[nodiscard]] int base() const { return _base; }
    [[nodiscard]] const Glyph* glyph(std::uint32_t id) const;
    [[nodiscard]] int kerning(std::uint32_t first, std::uint32_t second) const;
    [[nodiscard]] std::size_t glyphCount() const { return _glyphs.size(); }
    [[nodiscard]] const std::map<std::uint32_t, Glyph>& glyphs() const { return _glyphs; }

    /// What the file declares without the game relying on it, for checks of the generated
    /// set: the page's size in pixels (scaleW, scaleH), the number of pages and the chars
    /// line's count; 0, 0, 0 and -1 when the file leaves them out.
    [[nodiscard]] int pageWidth() const { return _pageWidth; }
    [[nodiscard]] int pageHeight() const { return _pageHeight; }
    [[nodiscard]] int pageCount() const { return _pageCount; }
    [[nodiscard]] int declaredGlyphCount() const { return _declaredGlyphCount; }

    void setPage(SDL_Texture* texture, float scale) {
        _page = texture;
        _scale = scale;
    }
    [[nodiscard]] SDL_Texture* page() const { return _page; }
    /// Page pixels per point.
    [[nodiscard]] float scale() const { return _scale; }

  private:
    std::string _name;
    std::string _pageFile;
    int _size = 0;
    int _lineHeight = 0;
    int _base = 0;
    int _pageWidth = 0;
    int _pageHeight = 0;
    int _pageCount = 0;
    int _declaredGlyphCount = -1;
    std::map<std::uint32_t, Glyph> _glyphs;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> _kernings;
    SDL_Texture* _page = nullptr;
    float _scale = 1.0f;
};

}  // namespace pf
