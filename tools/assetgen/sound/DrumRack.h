#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "DrumKit.h"
#include "LoopBuffer.h"
#include "NoteEvent.h"

namespace assetgen::music {

/// The drum sounds of one kit, synthesised once and then played like samples. Every drum
/// comes in a few takes with different noise, so a groove does not repeat one identical hit.
class DrumRack {
  public:
    static constexpr int kTakes = 4;

    explicit DrumRack(const DrumKit& kit);

    /// Adds drum hit `hit` (a Kick .. Crash event) at its velocity and pan; `choice` picks
    /// the take. Pitched parts are ignored.
    void play(const NoteEvent& hit, std::uint64_t choice, LoopBuffer& out) const;

  private:
    static constexpr int kDrums = 6;  ///< Kick, Snare, Clap, Hat, OpenHat, Crash
    [[nodiscard]] static int slot(Part part);

    DrumKit _kit;
    /// Mono takes at full velocity, gain included, indexed by slot then take.
    std::array<std::array<std::vector<float>, kTakes>, kDrums> _takes;
};

}  // namespace assetgen::music
