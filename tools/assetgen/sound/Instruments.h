#pragma once

#include "LoopBuffer.h"
#include "NoteEvent.h"
#include "SongStyle.h"

namespace assetgen::music {

/// Plays one pitched note (Lead, Harmony, Bass, Arp or Pad) of `style` into the loop; drum
/// hits are the DrumRack's and are ignored here.
void renderNote(const NoteEvent& note, const SongStyle& style, LoopBuffer& out);

}  // namespace assetgen::music
