#pragma once

#include <filesystem>

#include "../FontFiles.h"
#include "../Manifest.h"
#include "BitmapFont.h"

namespace assetgen {

/// Renders `def` at `scale` (1, 2 or 4) with FreeType from `files`. Deterministic.
/// Throws std::runtime_error when a font file cannot be opened.
[[nodiscard]] BitmapFont renderFont(const FontDef& def, int scale, const FontFiles& files);

/// Writes dir/NAME.fnt (AngelCode BMFont text format) and its page dir/NAME.png.
[[nodiscard]] bool writeBmFont(const BitmapFont& font, const std::filesystem::path& dir);

}  // namespace assetgen
