#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Glyph.h"

namespace pf {

/// An AngelCode BMFont, in its text or its XML form, with one page. Metrics are in page pixels;
/// `scale` (pixels per point of the artwork set) turns them into points.
///
/// A font may have cuts: fonts of the same face drawn for other sizes (files NAME@SIZE), so
/// that a small text keeps every stroke. The font itself is its cut at its own size.
class Font {
  public:
    /// Parses the .fnt file, text or XML. False, with `error` set, when the file is damaged or
    /// a required tag is missing or malformed.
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
    /// Whether the page has soft edges (info "smooth"); a hard-edged font is pixel art.
    [[nodiscard]] bool smooth() const { return _smooth; }

    /// Em size in points (the native size over the page's pixels per point).
    [[nodiscard]] float points() const { return static_cast<float>(_size) / _scale; }
    /// Adds a cut for another size; `cut` outlives this font. A cut of a size already held
    /// replaces it.
    void addCut(const Font* cut);
    /// The cut to draw a text of `points` em with: the one made for that size, else the
    /// smallest larger one (drawn smaller), else the largest. A size without a cut of its own
    /// is logged once.
    [[nodiscard]] const Font& cutFor(float points) const;
    [[nodiscard]] std::size_t cutCount() const { return _cuts.size(); }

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
    bool _smooth = true;
    std::vector<const Font*> _cuts;  ///< other sizes than this one, by size
    /// Sizes in tenths of a point that cutFor has logged as having no cut of their own.
    mutable std::set<long> _sizesReported;
    std::map<std::uint32_t, Glyph> _glyphs;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> _kernings;
    SDL_Texture* _page = nullptr;
    float _scale = 1.0f;
};

}  // namespace pf
