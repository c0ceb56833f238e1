#pragma once

namespace assetgen::art::home {

/// How the home screen's pixel capitals are set: a cell of cellW × cellH pixels, `gap`
/// pixels between letters; `bold` widens every stroke by that many pixels to the right and
/// below.
struct LetterSetting {
    int cellW = 3;
    int cellH = 3;
    int gap = 3;
    int bold = 0;
};

}  // namespace assetgen::art::home
