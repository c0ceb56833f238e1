#pragma once

#include "../../Canvas.h"

/// Pink music notes that trail the hero while it climbs (they turn as they fall, so they
/// read from any angle).
namespace assetgen::art::hazards {

/// "music note": a single eighth note.
void paintSingleNote(Canvas& c);

/// "music note 2": two beamed eighth notes.
void paintBeamedNotes(Canvas& c);

}  // namespace assetgen::art::hazards
