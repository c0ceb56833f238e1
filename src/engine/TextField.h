#pragma once

#include <string>

#include "Color.h"
#include "DisplayObject.h"
#include "TextLayout.h"

namespace pf {

/// Bitmap-font text in a box of `boxWidth` × `boxHeight` points, aligned in it, broken
/// into lines at '\n' and between words. With autoSize the box follows the text instead:
/// Horizontal grows the width (and never wraps), Vertical grows the height.
class TextField : public DisplayObject {
  public:
    enum class AutoSize { None, Horizontal, Vertical, Both };

    TextField(float boxWidth, float boxHeight, std::string text, const Font* font, float size,
              Color color = Color{});

    void setText(std::string text);
    [[nodiscard]] const std::string& text() const { return _text; }
    void setFont(const Font* font, float size);
    [[nodiscard]] const Font* font() const { return _font; }
    [[nodiscard]] float fontSize() const { return _size; }
    void setBox(float w, float h);
    [[nodiscard]] float boxWidth() const { return _boxW; }
    [[nodiscard]] float boxHeight() const { return _boxH; }
    void setAlign(HAlign h, VAlign v);
    [[nodiscard]] HAlign hAlign() const { return _h; }
    [[nodiscard]] VAlign vAlign() const { return _v; }
    void setAutoSize(AutoSize a);

    Color color;

    /// The glyphs as they are placed now.
    [[nodiscard]] const TextLayout& layout() const;
    [[nodiscard]] Rect localBounds() const override;
    /// What the text draws in its own space: the union of its glyphs' boxes, not the empty
    /// rest of its box. Empty for an empty text.
    [[nodiscard]] Rect inkBounds() const;
    void render(RenderContext& ctx, const Affine& parent, float parentAlpha) override;

  private:
    void relayout() const;

    std::string _text;
    const Font* _font;
    float _size;
    mutable float _boxW;  ///< grows with the text under autoSize
    mutable float _boxH;
    HAlign _h = HAlign::Center;
    VAlign _v = VAlign::Center;
    AutoSize _auto = AutoSize::None;
    mutable TextLayout _layout;
    mutable bool _dirty = true;
};

}  // namespace pf
