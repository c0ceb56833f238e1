#pragma once

#include <cstdint>

#include "LoopBuffer.h"
#include "NoteEvent.h"
#include "SongStyle.h"

namespace assetgen::music {

/// Plays one note or drum hit of `style` into the loop. `noiseSeed` picks the noise of a drum
/// hit, so every hit differs slightly but the track is the same on every run.
void renderEvent(const NoteEvent& event, const SongStyle& style, std::uint64_t noiseSeed,
                 LoopBuffer& out);

}  // namespace assetgen::music
