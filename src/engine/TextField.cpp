/*
 * Keeps a text's glyph placement cached and draws it. The setters only store values and raise
 * _dirty; the next bounds query or render() goes through layout(), which runs relayout() once, and
 * later readers reuse _layout. Under autoSize that pass also overwrites the box, so boxWidth() and
 * boxHeight() show the new size only after a layout has run.
 */
#include "TextField.h"

#include <set>
#include <utility>

#include "Log.h"
#include "RenderContext.h"

namespace pf {

TextField::TextField(float boxWidth, float boxHeight, std::string text, const Font* font,
                     float size, Color color)
    : color(color),
      _text(std::move(text)),
      _font(font),
      _size(size),
      _boxW(boxWidth),
      _boxH(boxHeight) {}

void TextField::setText(std::string text) {
    // Setting the same text again keeps the cached layout.
    if (text != _text) {
        _text = std::move(text);
        _dirty = true;
    }
}

void TextField::setFont(const Font* font, float size) {
    _font = font;
    _size = size;
    _dirty = true;
}

void TextField::setBox(float w, float h) {
    _boxW = w;
    _boxH = h;
    _dirty = true;
}

void TextField::setAlign(HAlign h, VAlign v) {
    _h = h;
    _v = v;
    _dirty = true;
}

void TextField::setAutoSize(AutoSize a) {
    _auto = a;
    _dirty = true;
}

const TextLayout& TextField::layout() const {
    if (_dirty) {
        relayout();
    }
    return _layout;
}

void TextField::relayout() const {
    _dirty = false;
    // Without a font the layout is emptied and the box keeps its size, even under autoSize.
    if (_font == nullptr) {
        _layout = TextLayout{};
        return;
    }
    const bool growW = _auto == AutoSize::Horizontal || _auto == AutoSize::Both;
    const bool growH = _auto == AutoSize::Vertical || _auto == AutoSize::Both;
    if (growW || growH) {
        // Measure first, then lay out in the grown box.
        const TextLayout measured = TextLayout::build(*_font, _text, _size, _boxW, _boxH,
                                                      HAlign::Left, VAlign::Top, !growW);
        // The final layout aligns within these values. On a growing axis the size given to
        // setBox() is lost: a widest line of 80 points makes _boxW 80, whatever it was.
        if (growW) {
            _boxW = measured.contentWidth;
        }
        if (growH) {
            _boxH = measured.contentHeight;
        }
    }
    _layout.rebuild(*_font, _text, _size, _boxW, _boxH, _h, _v, !growW);
    if (!_layout.missing.empty()) {
        // Each missing character of a font is reported once in a run.
        static std::set<std::pair<const Font*, char32_t>> reported;
        for (const char32_t c : _layout.missing) {
            if (reported.insert({_font, c}).second) {
                Log::warning("Font \"" + _font->name() + "\" has no character U+" +
                             std::to_string(static_cast<unsigned>(c)));
            }
        }
    }
}

// The layout must run before the box is read, since autoSize may change it.
Rect TextField::localBounds() const {
    (void)layout();
    return Rect{0.0f, 0.0f, _boxW, _boxH};
}

Rect TextField::inkBounds() const {
    Rect ink;
    for (const PlacedGlyph& g : layout().glyphs) {
        ink = ink.united(g.box);
    }
    return ink;
}

void TextField::render(RenderContext& ctx, const Affine& parent, float parentAlpha) {
    const TextLayout& l = layout();
    // l.font is the cut chosen for the size, not _font, and is null when nothing was laid out.
    if (l.font == nullptr || l.font->page() == nullptr) {
        return;
    }
    const Affine m = parent * localTransform();
    const float a = parentAlpha * alpha;
    // A hard-edged font is pixel art: sampled nearest only where it is drawn at a whole
    // multiple of its pixels.
    const bool smooth = smoothing && l.font->smooth();
    for (const PlacedGlyph& g : l.glyphs) {
        const SDL_Rect src{g.glyph->x, g.glyph->y, g.glyph->width, g.glyph->height};
        // Colour and alpha enter only here, so changing them needs no relayout.
        ctx.drawTexture(l.font->page(), src, g.box, m, a, color, smooth);
    }
}

}  // namespace pf
