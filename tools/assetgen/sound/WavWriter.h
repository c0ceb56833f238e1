#pragma once

#include <filesystem>

#include "../Manifest.h"

namespace assetgen {

/// Writes 16-bit PCM WAV. Returns false on failure.
[[nodiscard]] bool writeWav(const Pcm& pcm, const std::filesystem::path& path);

}  // namespace assetgen
