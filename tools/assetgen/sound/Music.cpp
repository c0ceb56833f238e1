#include "Music.h"

#include <cstdint>
#include <thread>
#include <vector>

#include "Composer.h"
#include "DrumRack.h"
#include "Instruments.h"
#include "LoopBuffer.h"
#include "Loudness.h"
#include "Random.h"
#include "SongBook.h"
#include "Synth.h"

namespace assetgen {

namespace {

/// No peak of a track rises above this, whatever its level; a little under full scale, as
/// lossy coding moves samples a little.
constexpr double kMusicCeilingDb = -1.0;
/// Takes out the offset a lopsided wave or a saturated kick leaves, below anything audible.
constexpr double kRumbleHz = 18.0;
/// The notes are shared out over this many mix buses, rendered side by side. The share
/// depends only on a note's place in the score, and the buses are summed in a fixed order,
/// so the result is the same whatever the machine's core count.
constexpr std::size_t kLanes = 4;

}  // namespace

Pcm musicTrack(int index, double rmsDb) {
    const music::SongStyle& style = music::songStyle(index);
    music::Composer composer(style);
    const std::vector<music::NoteEvent> score = composer.compose();
    const std::size_t frames = synth::samplesFor(composer.loopSeconds());

    const music::DrumRack drums(style.drums);
    std::vector<music::LoopBuffer> lanes(kLanes, music::LoopBuffer(frames));
    const auto renderLane = [&](std::size_t lane) {
        synth::Random takes(style.seed * 1000003ull + lane);
        for (std::size_t i = lane; i < score.size(); i += kLanes) {
            const music::NoteEvent& e = score[i];
            if (music::isDrum(e.part)) {
                drums.play(e, takes.next() >> 32, lanes[lane]);
            } else {
                music::renderNote(e, style, lanes[lane]);
            }
        }
    };
    {
        std::vector<std::jthread> workers;
        for (std::size_t lane = 1; lane < kLanes; ++lane) {
            workers.emplace_back(renderLane, lane);
        }
        renderLane(0);
    }
    for (std::size_t lane = 1; lane < kLanes; ++lane) {
        lanes[0].mix(lanes[lane]);
    }
    lanes[0].highPass(kRumbleHz);
    Pcm pcm = lanes[0].toPcm(kMusicCeilingDb);
    const float gain = static_cast<float>(synth::dbToGain(rmsDb) / loudness::rms(pcm.samples));
    for (float& s : pcm.samples) {
        s *= gain;
    }
    if (gain > 1.0f) {
        loudness::limit(pcm.samples, pcm.channels, synth::dbToGain(kMusicCeilingDb), 0.004);
    }
    return pcm;
}

}  // namespace assetgen
