#pragma once

#include <filesystem>

#include "../Manifest.h"

namespace assetgen {

/// Encodes OGG Vorbis with a fixed stream serial, so the bytes depend only on the samples.
/// With `loop`, the comments LOOPSTART=0 and LOOPLENGTH=<frames> mark the whole track as a
/// seamless loop (SDL_mixer honours them). Returns false on failure.
[[nodiscard]] bool writeOggVorbis(const Pcm& pcm, const std::filesystem::path& path, bool loop);

}  // namespace assetgen
