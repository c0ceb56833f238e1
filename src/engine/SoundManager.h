#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Clock.h"
#include "SoundDef.h"

namespace pf {

class AssetRegistry;

/// Plays registered sounds over SDL_mixer. Effects play on mixer channels, music on the
/// mixer's music stream (one track at a time). Volumes multiply: sound × instance × fade ×
/// master, the sound's volume over the gain its file is recorded with (see add()); mute
/// silences everything without stopping it. Fades run on the game clock and
/// stop the sound when they reach silence.
///
/// Without an open audio device every call is accepted and does nothing audible, so the
/// game's logic runs the same.
///
/// On a virtual clock the game may run faster or slower than the mixer plays. There an
/// effect lasts its length in game time: it holds its channel, and counts as playing, until
/// the clock has moved past its end (pauses not counted), whatever the mixer is still doing;
/// so which sounds play, and what is logged, is the same on every machine.
class SoundManager {
  public:
    using Instance = std::uint64_t;  ///< 0 is never a valid instance

    SoundManager(AssetRegistry& assets, const Clock& clock);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    /// Opens the audio device; when none opens, falls back to SDL's dummy driver; false
    /// only when even that fails (the game then plays silently).
    static bool openAudio();
    static void closeAudio();

    /// Registers `id`. `recordedGain` is how much louder than its design level the asset's
    /// file is recorded: the mixer plays it at volume ÷ recordedGain, so a volume above 1
    /// is heard although a channel cannot play louder than its file. volume() still gives
    /// the volume as registered.
    void add(const std::string& id, SoundDef def, float recordedGain = 1.0f);
    [[nodiscard]] bool has(const std::string& id) const { return _defs.count(id) != 0; }
    [[nodiscard]] const SoundDef* def(std::string_view id) const;

    /// Starts a new instance of `id`; 0 when it cannot play (unknown id, missing asset or
    /// no free channel; logged).
    Instance play(std::string_view id);
    [[nodiscard]] bool isPlaying(const std::string& id) const;
    [[nodiscard]] bool isPlaying(Instance instance) const;
    /// The sound's own volume, for its playing instances and later ones.
    void setVolume(const std::string& id, float volume);
    [[nodiscard]] float volume(const std::string& id) const;

    /// Fades every instance of `id` to silence over `ms`, then stops it.
    void fadeOut(const std::string& id, double ms);
    void fadeOut(Instance instance, double ms);
    void fadeOutAll(double ms);
    /// Cancels the fades of `id`, back to full volume, still playing.
    void stopFade(const std::string& id);
    [[nodiscard]] bool isFading(const std::string& id) const;

    void stop(const std::string& id);
    void stop(Instance instance);
    void stopAll();
    /// Stops everything that is not permanent.
    void stopTransient();

    void pauseAll();
    void resumeAll();
    [[nodiscard]] bool pausedAll() const { return _paused; }

    void setMasterVolume(float v);
    /// A factor, 0..1, on the volume of every sound of `group` (the player's music and
    /// effects levels), applied at once to what plays; 1 leaves every level as it is.
    void setGroupVolume(SoundGroup group, float v);
    [[nodiscard]] float groupVolume(SoundGroup group) const {
        return group == SoundGroup::Music ? _musicLevel : _effectsLevel;
    }
    [[nodiscard]] float masterVolume() const { return _master; }
    void setMute(bool mute);
    [[nodiscard]] bool muted() const { return _muted; }

    /// Advances fades and forgets finished instances; called once a frame.
    void update();

    /// Mixer volume (0..128) an instance plays at now; -1 when it is not playing. For tests.
    [[nodiscard]] int mixerVolume(Instance instance) const;

    static constexpr int kChannels = 32;

  private:
    struct Playing {
        std::string id;
        /// The definition of `id`, looked up once when it starts: _defs never lets go of a
        /// definition and a new one for the same id takes the old one's place.
        const SoundDef* def = nullptr;
        int channel = -1;  ///< -1: the music stream
        double fadeStart = 0.0;
        double fadeMs = 0.0;  ///< 0: not fading
        float fade = 1.0f;
        /// Game time at which an effect ends, on a virtual clock; infinite when it loops
        /// forever, and for everything on a real clock (the mixer says).
        double endsAt = std::numeric_limits<double>::infinity();
    };

    /// Files `p` under `instance` in a kept node when there is one (its id left to the caller).
    Playing& addPlaying(Instance instance, const Playing& p);
    void dropPlaying(Instance instance);
    std::map<Instance, Playing>::iterator dropPlaying(std::map<Instance, Playing>::iterator it);
    void apply(const Playing& p) const;
    [[nodiscard]] bool alive(const Playing& p) const;
    void halt(const Playing& p);
    [[nodiscard]] int levelOf(const Playing& p) const;
    [[nodiscard]] bool onGameTime() const { return _clock.mode() == Clock::Mode::Virtual; }
    /// A channel no effect holds in game time; -1 when all are held.
    [[nodiscard]] int channelFreeInGameTime() const;

    AssetRegistry& _assets;
    const Clock& _clock;
    std::map<std::string, SoundDef, std::less<>> _defs;  ///< found by any string, no copy
    std::map<Instance, Playing> _playing;
    /// Nodes of sounds that have ended, kept with their id's room for the next ones, so that
    /// a sound started in a frame takes no new memory.
    std::vector<std::map<Instance, Playing>::node_type> _spare;
    static constexpr std::size_t kSpareNodes = 64;
    std::vector<Instance> _channelOwner;
    Instance _musicOwner = 0;  ///< the music's entry in _playing, 0 when it has none
    Instance _lastInstance = 0;
    float _master = 1.0f;
    float _musicLevel = 1.0f;
    float _effectsLevel = 1.0f;
    bool _muted = false;
    bool _paused = false;
    double _pausedAt = 0.0;  ///< game time of pauseAll(), while paused
    std::uint64_t _updates = 0;
    /// False only while no instance fades (set by every fade, cleared by update).
    bool _mayBeFading = false;
};

}  // namespace pf
