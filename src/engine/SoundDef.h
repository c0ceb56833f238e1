#pragma once

#include <string>

namespace pf {

enum class SoundGroup { Music, Effects };

/// A registered sound: which asset it plays and how.
struct SoundDef {
    std::string asset;    ///< asset name (file name without extension)
    float volume = 1.0f;  ///< 0..1
    int loops = 0;        ///< extra repeats; -1 repeats for ever
    SoundGroup group = SoundGroup::Effects;
    /// Keeps playing across screen changes (stopTransient leaves it alone).
    bool permanent = false;
    /// How much louder than its design level the file is recorded (at least 1): the mixer
    /// plays it at volume ÷ this. Set by SoundManager::add.
    float recordedGain = 1.0f;
};

}  // namespace pf
