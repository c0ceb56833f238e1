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

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::string& pageFile() const { return pageFile_; }
    [[nodiscard]] int size() const { return size_; }
    [[nodiscard]] int lineHeight() const { return lineHeight_; }
    [[nodiscard]] int base() const { return base_; }
    [[nodiscard]] const Glyph* glyph(std::uint32_t id) const;
    [[nodiscard]] int kerning(std::uint32_t first, std::uint32_t second) const;
    [[nodiscard]] std::size_t glyphCount() const { return glyphs_.size(); }
    [[nodiscard]] const std::map<std::uint32_t, Glyph>& glyphs() const { return glyphs_; }

    /// What the file declares without the game relying on it, for checks of the generated
    /// set: the page's size in pixels (scaleW, scaleH), the number of pages and the chars
    /// line's count; 0, 0, 0 and -1 when the file leaves them out.
    [[nodiscard]] int pageWidth() const { return pageWidth_; }
    [[nodiscard]] int pageHeight() const { return pageHeight_; }
    [[nodiscard]] int pageCount() const { return pageCount_; }
    [[nodiscard]] int declaredGlyphCount() const { return declaredGlyphCount_; }

    void setPage(SDL_Texture* texture, float scale) {
        page_ = texture;
        scale_ = scale;
    }
    [[nodiscard]] SDL_Texture* page() const { return page_; }
    /// Page pixels per point.
    [[nodiscard]] float scale() const { return scale_; }

  private:
    std::string name_;
    std::string pageFile_;
    int size_ = 0;
    int lineHeight_ = 0;
    int base_ = 0;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    int pageCount_ = 0;
    int declaredGlyphCount_ = -1;
    std::map<std::uint32_t, Glyph> glyphs_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> kernings_;
    SDL_Texture* page_ = nullptr;
    float scale_ = 1.0f;
};

}  // namespace pf
