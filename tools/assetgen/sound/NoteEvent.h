#pragma once

namespace assetgen::music {

enum class Part { Lead, Harmony, Bass, Arp, Pad, Kick, Snare, Clap, Hat, OpenHat, Crash };

/// True for the unpitched parts, Kick and after.
constexpr bool isDrum(Part part) {
    return part >= Part::Kick;
}

/// One note or drum hit of a track, placed in seconds from the start of the loop.
struct NoteEvent {
    Part part = Part::Lead;
    double start = 0.0;
    double length = 0.0;  ///< how long the note is held; the release rings on after it
    double midi = 60.0;
    double fromMidi = 60.0;  ///< glide origin; equal to midi when the note does not slide
    double velocity = 1.0;
    double pan = 0.0;
};

}  // namespace assetgen::music
