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
    [[nodiscard]] const std::string& text() const { return text_; }
    void setFont(const Font* font, float size);
    [[nodiscard]] const Font* font() const { return font_; }
    [[nodiscard]] float fontSize() const { return size_; }
    void setBox(float w, float h);
    [[nodiscard]] float boxWidth() const { return boxW_; }
    [[nodiscard]] float boxHeight() const { return boxH_; }
    void setAlign(HAlign h, VAlign v);
    [[nodiscard]] HAlign hAlign() const { return h_; }
    [[nodiscard]] VAlign vAlign() const { return v_; }
    void setAutoSize(AutoSize a);

    Color color;

    /// The glyphs as they are placed now.
    [[nodiscard]] const TextLayout& layout() const;
    [[nodiscard]] Rect localBounds() const override;
    void render(RenderContext& ctx, const Affine& parent, float parentAlpha) override;

  private:
    void relayout() const;

    std::string text_;
    const Font* font_;
    float size_;
    mutable float boxW_;  ///< grows with the text under autoSize
    mutable float boxH_;
    HAlign h_ = HAlign::Center;
    VAlign v_ = VAlign::Center;
    AutoSize auto_ = AutoSize::None;
    mutable TextLayout layout_;
    mutable bool dirty_ = true;
};

}  // namespace pf
