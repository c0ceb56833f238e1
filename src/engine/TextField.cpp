#include "TextField.h"

#include <set>
#include <utility>

#include "Log.h"
#include "RenderContext.h"

namespace pf {

TextField::TextField(float boxWidth, float boxHeight, std::string text, const Font* font,
                     float size, Color color)
    : color(color),
      text_(std::move(text)),
      font_(font),
      size_(size),
      boxW_(boxWidth),
      boxH_(boxHeight) {}

void TextField::setText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        dirty_ = true;
    }
}

void TextField::setFont(const Font* font, float size) {
    font_ = font;
    size_ = size;
    dirty_ = true;
}

void TextField::setBox(float w, float h) {
    boxW_ = w;
    boxH_ = h;
    dirty_ = true;
}

void TextField::setAlign(HAlign h, VAlign v) {
    h_ = h;
    v_ = v;
    dirty_ = true;
}

void TextField::setAutoSize(AutoSize a) {
    auto_ = a;
    dirty_ = true;
}

const TextLayout& TextField::layout() const {
    if (dirty_) {
        relayout();
    }
    return layout_;
}

void TextField::relayout() const {
    dirty_ = false;
    layout_ = TextLayout{};
    if (font_ == nullptr) {
        return;
    }
    const bool growW = auto_ == AutoSize::Horizontal || auto_ == AutoSize::Both;
    const bool growH = auto_ == AutoSize::Vertical || auto_ == AutoSize::Both;
    if (growW || growH) {
        // Measure first, then lay out in the grown box.
        const TextLayout measured = TextLayout::build(*font_, text_, size_, boxW_, boxH_,
                                                      HAlign::Left, VAlign::Top, !growW);
        if (growW) {
            boxW_ = measured.contentWidth;
        }
        if (growH) {
            boxH_ = measured.contentHeight;
        }
    }
    layout_ = TextLayout::build(*font_, text_, size_, boxW_, boxH_, h_, v_, !growW);
    if (!layout_.missing.empty()) {
        // Each missing character of a font is reported once in a run.
        static std::set<std::pair<const Font*, char32_t>> reported;
        for (const char32_t c : layout_.missing) {
            if (reported.insert({font_, c}).second) {
                Log::warning("Font \"" + font_->name() + "\" has no character U+" +
                             std::to_string(static_cast<unsigned>(c)));
            }
        }
    }
}

Rect TextField::localBounds() const {
    (void)layout();
    return Rect{0.0f, 0.0f, boxW_, boxH_};
}

void TextField::render(RenderContext& ctx, const Affine& parent, float parentAlpha) {
    const TextLayout& l = layout();
    if (font_ == nullptr || font_->page() == nullptr) {
        return;
    }
    const Affine m = parent * localTransform();
    const float a = parentAlpha * alpha;
    for (const PlacedGlyph& g : l.glyphs) {
        const SDL_Rect src{g.glyph->x, g.glyph->y, g.glyph->width, g.glyph->height};
        ctx.drawTexture(font_->page(), src, g.box, m, a, color, smoothing);
    }
}

}  // namespace pf
