#pragma once

#include <string>

#include "LetterSetting.h"
#include "PixelMask.h"

/// The blocky capitals of the home screen's pixel pieces (the play button, the logo and the
/// loading words). Each glyph is seven cells high.
namespace assetgen::art::home::letters {

using Setting = LetterSetting;

/// Width in pixels of `text`. Throws std::invalid_argument for a character the set lacks.
int width(const std::string& text, const Setting& s);

/// Height in pixels of a line of text.
inline int height(const Setting& s) {
    return 7 * s.cellH + s.bold;
}

/// Sets the pixels of `text` into `mask` with its top-left corner at (x, y).
void stamp(PixelMask& mask, int x, int y, const std::string& text, const Setting& s);

}  // namespace assetgen::art::home::letters
