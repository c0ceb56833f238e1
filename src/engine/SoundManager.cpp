/*
 * Keeps a table of running sounds beside SDL_mixer's own state and drives the mixer from it. The
 * play method looks up a definition, starts it on a channel or the music stream and files an entry
 * under a fresh instance number; the other methods find entries by number or by id, and change or
 * drop them. Halting the mixer and dropping the entry are separate steps, usually done in that
 * order. Calling update once a frame moves fades on and clears out finished entries. Whether the
 * device is open is one flag for the whole process, so openAudio has to come before sounds can
 * start.
 */
#include "SoundManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "AssetRegistry.h"
#include "Log.h"

namespace pf {

namespace {

// Shared by the static open and close functions and by every manager, whose mixer calls are
// guarded by it.
bool& audioOpen() {
    static bool open = false;
    return open;
}

bool tryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Undoes the successful init, so that a second attempt starts the audio subsystem afresh
        // and picks its driver again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

}  // namespace

bool SoundManager::openAudio() {
    if (audioOpen()) {
        return true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (!tryOpen()) {
        Log::warning(std::string("No audio device (") + Mix_GetError() +
                     "); playing silently on the dummy driver");
        // The driver is chosen when the subsystem starts, so this must be set before the second
        // attempt.
        SDL_SetHint("SDL_AUDIODRIVER", "dummy");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!tryOpen()) {
            Log::error(std::string("Audio could not be opened at all: ") + Mix_GetError());
            return false;
        }
    }
    Mix_AllocateChannels(kChannels);
    audioOpen() = true;
    return true;
}

// Playback stops before the device closes, and the subsystem goes last. Clearing the flag makes a
// second call do nothing and turns the guarded mixer calls of a surviving manager into no-ops.
void SoundManager::closeAudio() {
    if (audioOpen()) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        // Unloads the decoders Mix_Init brought in.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioOpen() = false;
    }
}

SoundManager::SoundManager(AssetRegistry& assets, const Clock& clock)
    : _assets(assets), _clock(clock), _channelOwner(kChannels, 0) {
    _spare.reserve(kSpareNodes);
    // A node for every channel and the music, made now: playing a sound never allocates.
    for (std::size_t i = 0; i <= static_cast<std::size_t>(kChannels); ++i) {
        // A map node can only be made by inserting it, so each is inserted and taken straight out
        // again; the key is a placeholder that addPlaying overwrites. This makes 33 nodes, within
        // the room of 64 reserved above, so dropPlaying can put nodes back without growing the
        // vector.
        auto made = _playing.emplace(i, Playing{}).first;
        made->second.id.reserve(32);
        _spare.push_back(_playing.extract(made));
    }
}

SoundManager::Playing& SoundManager::addPlaying(Instance instance, const Playing& p) {
    if (_spare.empty()) {
        Playing& made = _playing.emplace(instance, p).first->second;
        // Room for any sound's id: the node goes on serving other sounds once this ends.
        made.id.reserve(32);
        return made;
    }
    // The fields are copied one by one to leave the node's string and its buffer in place. Until
    // the caller assigns the id, the node still carries the previous sound's.
    auto node = std::move(_spare.back());
    _spare.pop_back();
    // A key may be changed only while its node is outside the map. Instance numbers only grow, so
    // the insert below meets no duplicate.
    node.key() = instance;
    Playing& kept = node.mapped();
    kept.def = p.def;
    kept.channel = p.channel;
    kept.fadeStart = p.fadeStart;
    kept.fadeMs = p.fadeMs;
    kept.fade = p.fade;
    kept.endsAt = p.endsAt;
    return _playing.insert(std::move(node)).position->second;
}

void SoundManager::dropPlaying(Instance instance) {
    const auto it = _playing.find(instance);
    if (it != _playing.end()) {
        dropPlaying(it);
    }
}

// Forgets an entry without touching the mixer, and returns the following one so that loops can
// drop as they go. The number stays behind in _channelOwner; since numbers are not reused, looking
// it up later simply finds nothing.
std::map<SoundManager::Instance, SoundManager::Playing>::iterator SoundManager::dropPlaying(
    std::map<Instance, Playing>::iterator it) {
    // Taken first, because the iterator cannot be advanced through the map once its node is out.
    const auto next = std::next(it);
    if (it->first == _musicOwner) {
        _musicOwner = 0;
    }
    auto node = _playing.extract(it);
    if (_spare.size() < kSpareNodes) {
        _spare.push_back(std::move(node));
    }
    return next;
}

SoundManager::~SoundManager() {
    if (audioOpen()) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
}

void SoundManager::add(const std::string& id, SoundDef def, float recordedGain) {
    // Gains above 1 are kept as given, but a mixer channel cannot play louder than as
    // recorded: what the recorded gain does not cover is capped at full scale when applied.
    def.volume = std::max(0.0f, def.volume);
    def.recordedGain = std::max(1.0f, recordedGain);
    _defs[id] = std::move(def);
}

const SoundDef* SoundManager::def(std::string_view id) const {
    const auto it = _defs.find(id);
    return it == _defs.end() ? nullptr : &it->second;
}

// Works out the level without master volume or mute. Volume 1.5 over a recorded gain of 2, half
// faded, with the group at 1, gives 0.375 of 128, so 48. The same volume with a gain of 1 and no
// fade is capped at 128.
int SoundManager::levelOf(const Playing& p) const {
    const SoundDef* d = p.def != nullptr ? p.def : def(p.id);
    const float group = d ? groupVolume(d->group) : 1.0f;
    const float v = (d ? d->volume / d->recordedGain : 1.0f) * p.fade * group;
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Channels get the master volume from the mixer itself; for music it is multiplied in here.
void SoundManager::apply(const Playing& p) const {
    if (!audioOpen()) {
        return;
    }
    const int level = levelOf(p);
    if (p.channel >= 0) {
        Mix_Volume(p.channel, level);
    } else {
        // The master volume of SDL_mixer 2.6 does not reach the music stream.
        const float m = _muted ? 0.0f : _master;
        Mix_VolumeMusic(static_cast<int>(std::lround(level * m)));
    }
}

// On a virtual clock an effect is judged by game time alone, held still at _pausedAt during a
// pause; an endless loop has an infinite end and stays alive until stopped. Music is judged by the
// mixer on either clock.
bool SoundManager::alive(const Playing& p) const {
    if (!audioOpen()) {
        return false;
    }
    if (p.channel >= 0 && onGameTime()) {
        return (_paused ? _pausedAt : _clock.now()) < p.endsAt;
    }
    if (p.channel >= 0) {
        return Mix_Playing(p.channel) != 0 || Mix_Paused(p.channel) != 0;
    }
    return Mix_PlayingMusic() != 0;
}

// Silences the mixer only; the entry stays in _playing until the caller drops it.
void SoundManager::halt(const Playing& p) {
    if (!audioOpen()) {
        return;
    }
    if (p.channel >= 0) {
        Mix_HaltChannel(p.channel);
    } else {
        Mix_HaltMusic();
    }
}

SoundManager::Instance SoundManager::play(std::string_view id) {
    const SoundDef* d = def(id);
    if (d == nullptr) {
        Log::warning("Sound \"" + std::string(id) + "\" is not registered");
        return 0;
    }
    if (!audioOpen()) {
        return 0;
    }
    // Taken before the sound is known to start, so a failed start leaves a gap in the numbers.
    const Instance instance = ++_lastInstance;
    Playing p{std::string(), d, -1, 0.0, 0.0, 1.0f};  // the id is copied into its kept node
    if (d->group == SoundGroup::Music) {
        Mix_Music* mus = _assets.music(d->asset);
        if (mus == nullptr) {
            return 0;
        }
        // There is one music stream, and alive() asks about the stream, not the track. An old
        // entry left here would count as playing for as long as the new track does.
        if (_musicOwner != 0) {
            dropPlaying(_musicOwner);
        }
        // Mix_PlayMusic counts plays, whereas loops counts extra repeats: 0 becomes 1 and 2
        // becomes 3. Mix_PlayChannel below counts repeats, so it takes loops unchanged.
        if (Mix_PlayMusic(mus, d->loops < 0 ? -1 : d->loops + 1) != 0) {
            Log::warning("Music \"" + std::string(id) + "\" did not start: " + Mix_GetError());
            _musicOwner = 0;
            return 0;
        }
        _musicOwner = instance;
    } else {
        Mix_Chunk* chunk = _assets.effect(d->asset);
        if (chunk == nullptr) {
            return 0;
        }
        int wanted = -1;
        // On a real clock wanted stays -1 and the mixer picks a free channel. On a virtual one the
        // choice is made here, since the mixer may finish earlier or later than game time says.
        if (onGameTime()) {
            wanted = channelFreeInGameTime();
            if (wanted < 0) {
                Log::warning("Sound \"" + std::string(id) +
                             "\" did not play: No free channels available");
                return 0;
            }
            if (d->loops >= 0) {
                int freq = 0;
                Uint16 format = 0;
                int channels = 0;
                Mix_QuerySpec(&freq, &format, &channels);
                // At 44100 Hz, stereo, 16 bits, this is 176.4 bytes per millisecond. A chunk of
                // 88200 bytes then lasts 500 ms, and with 2 extra repeats it ends 1500 ms after
                // its start.
                const double bytesPerMs =
                    freq * channels * (SDL_AUDIO_BITSIZE(format) / 8) / 1000.0;
                const double ms = bytesPerMs > 0.0 ? chunk->alen / bytesPerMs : 0.0;
                // Started while paused, it starts playing at the resume.
                p.endsAt = (_paused ? _pausedAt : _clock.now()) + ms * (d->loops + 1);
            }
        }
        const int ch = Mix_PlayChannel(wanted, chunk, d->loops);
        if (ch < 0) {
            Log::warning("Sound \"" + std::string(id) + "\" did not play: " + Mix_GetError());
            return 0;
        }
        // Someone may have given the mixer more channels than kChannels.
        if (static_cast<std::size_t>(ch) >= _channelOwner.size()) {
            _channelOwner.resize(static_cast<std::size_t>(ch) + 1, 0);
        }
        // The channel's former sound is over or has just been replaced. Dropping its entry keeps
        // two entries from sharing a channel, where halting or fading the old one would hit the
        // new.
        if (const Instance old = _channelOwner[static_cast<std::size_t>(ch)]; old != 0) {
            dropPlaying(old);
        }
        _channelOwner[static_cast<std::size_t>(ch)] = instance;
        p.channel = ch;
        // A newly started channel runs even when the others are paused, so it has to be paused on
        // its own.
        if (_paused) {
            Mix_Pause(ch);
        }
    }
    Playing& playing = addPlaying(instance, p);
    playing.id.assign(id);
    apply(playing);
    return instance;
}

int SoundManager::channelFreeInGameTime() const {
    // An argument of -1 only asks for the count and changes nothing.
    const int count = Mix_AllocateChannels(-1);
    for (int ch = 0; ch < count; ++ch) {
        const Instance owner = static_cast<std::size_t>(ch) < _channelOwner.size()
                                   ? _channelOwner[static_cast<std::size_t>(ch)]
                                   : 0;
        const auto it = owner != 0 ? _playing.find(owner) : _playing.end();
        // A channel is free when it has no owner, when its owner's entry is gone, or when that
        // owner's game time has run out. The lowest such channel wins, which makes the choice
        // repeatable.
        if (it == _playing.end() || !alive(it->second)) {
            return ch;
        }
    }
    return -1;
}

bool SoundManager::isPlaying(Instance instance) const {
    const auto it = _playing.find(instance);
    return it != _playing.end() && alive(it->second);
}

bool SoundManager::isPlaying(const std::string& id) const {
    for (const auto& [inst, p] : _playing) {
        if (p.id == id && alive(p)) {
            return true;
        }
    }
    return false;
}

void SoundManager::setVolume(const std::string& id, float v) {
    const auto it = _defs.find(id);
    if (it == _defs.end()) {
        return;
    }
    // Running instances point at this definition, so applying them again below is enough to make
    // the new volume heard.
    it->second.volume = std::max(0.0f, v);
    for (const auto& [inst, p] : _playing) {
        if (p.id == id) {
            apply(p);
        }
    }
}

float SoundManager::volume(const std::string& id) const {
    const SoundDef* d = def(id);
    return d ? d->volume : 0.0f;
}

// Only marks the entry; update() lowers the level and stops the sound at the end. A length of zero
// or less stops it at once, and a second call during a fade keeps the first one's timing.
void SoundManager::fadeOut(Instance instance, double ms) {
    const auto it = _playing.find(instance);
    if (it == _playing.end()) {
        return;
    }
    Playing& p = it->second;
    if (ms <= 0.0) {
        halt(p);
        dropPlaying(it);
        return;
    }
    if (p.fadeMs > 0.0) {
        return;  // already on its way out
    }
    p.fadeStart = _clock.now();
    p.fadeMs = ms;
    _mayBeFading = true;
}

void SoundManager::fadeOut(const std::string& id, double ms) {
    // The numbers are collected first, because a fade of zero length removes entries from
    // _playing, which would upset a loop running over it.
    std::vector<Instance> ids;
    for (const auto& [inst, p] : _playing) {
        if (p.id == id) {
            ids.push_back(inst);
        }
    }
    for (const Instance i : ids) {
        fadeOut(i, ms);
    }
}

void SoundManager::fadeOutAll(double ms) {
    std::vector<Instance> ids;
    for (const auto& [inst, p] : _playing) {
        ids.push_back(inst);
    }
    for (const Instance i : ids) {
        fadeOut(i, ms);
    }
}

void SoundManager::stopFade(const std::string& id) {
    for (auto& [inst, p] : _playing) {
        if (p.id == id && p.fadeMs > 0.0) {
            // Zero marks the entry as not fading, so a later fadeOut can start a new fade from
            // full level.
            p.fadeMs = 0.0;
            p.fade = 1.0f;
            apply(p);
        }
    }
}

bool SoundManager::isFading(const std::string& id) const {
    for (const auto& [inst, p] : _playing) {
        if (p.id == id && p.fadeMs > 0.0) {
            return true;
        }
    }
    return false;
}

void SoundManager::stop(Instance instance) {
    const auto it = _playing.find(instance);
    if (it != _playing.end()) {
        halt(it->second);
        dropPlaying(it);
    }
}

void SoundManager::stop(const std::string& id) {
    for (auto it = _playing.begin(); it != _playing.end();) {
        if (it->second.id == id) {
            halt(it->second);
            it = dropPlaying(it);
        } else {
            ++it;
        }
    }
}

void SoundManager::stopAll() {
    for (const auto& [inst, p] : _playing) {
        halt(p);
    }
    _playing.clear();
    // Clearing the map bypasses dropPlaying, which would otherwise reset this.
    _musicOwner = 0;
}

void SoundManager::stopTransient() {
    for (auto it = _playing.begin(); it != _playing.end();) {
        const SoundDef* d = def(it->second.id);
        // A sound whose definition cannot be found counts as transient.
        if (d == nullptr || !d->permanent) {
            halt(it->second);
            it = dropPlaying(it);
        } else {
            ++it;
        }
    }
}

void SoundManager::pauseAll() {
    // A repeated pause keeps the first time stamp; a later one would make resumeAll move the ends
    // by too little.
    if (!_paused) {
        _pausedAt = _clock.now();
    }
    _paused = true;
    if (audioOpen()) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

void SoundManager::resumeAll() {
    if (_paused) {
        // Paused effects resume where they were: their ends move by the pause.
        const double paused = _clock.now() - _pausedAt;
        // Paused at 1000 and resumed at 1400, an effect due to end at 1200 now ends at 1600, with
        // its 200 ms still to go. One that was over before the pause stays over, since the clock
        // and its end have moved by the same amount. Infinite ends stay infinite.
        for (auto& [inst, p] : _playing) {
            p.endsAt += paused;
        }
    }
    _paused = false;
    if (audioOpen()) {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void SoundManager::setMasterVolume(float v) {
    _master = std::clamp(v, 0.0f, 1.0f);
    if (audioOpen()) {
        Mix_MasterVolume(static_cast<int>(std::lround((_muted ? 0.0f : _master) * MIX_MAX_VOLUME)));
        // The mixer applies the master volume to channels by itself; the music's level contains it
        // as a factor and has to be worked out again.
        if (_musicOwner != 0) {
            if (const auto it = _playing.find(_musicOwner); it != _playing.end()) {
                apply(it->second);
            }
        }
    }
}

void SoundManager::setGroupVolume(SoundGroup group, float v) {
    (group == SoundGroup::Music ? _musicLevel : _effectsLevel) =
        std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
    for (const auto& [instance, p] : _playing) {
        apply(p);
    }
}

void SoundManager::setMute(bool mute) {
    _muted = mute;
    // Passing the current value back in recomputes the mixer's levels; _master itself keeps the
    // volume to return to after unmuting.
    setMasterVolume(_master);
}

void SoundManager::update() {
    const double now = _clock.now();
    // Asking the mixer whether a channel still plays takes its lock: finished sounds are
    // forgotten every 30th frame; fading ones are looked after every frame.
    const bool sweep = ++_updates % 30 == 0;
    // Between sweeps only fading sounds need a look; the loop finds out whether any still
    // fades.
    bool fading = false;
    // Starting at the end skips the loop entirely on frames with nothing to do.
    for (auto it = (sweep || _mayBeFading) ? _playing.begin() : _playing.end();
         it != _playing.end();) {
        Playing& p = it->second;
        // Tested before the fade is applied, so that a sound which ended by itself is dropped
        // without its level being set again.
        if ((sweep || p.fadeMs > 0.0) && !alive(p)) {
            it = dropPlaying(it);
            continue;
        }
        if (p.fadeMs > 0.0) {
            // A 500 ms fade begun at 2000 has t 0.25 at 2125, which leaves a fade factor of 0.75.
            // At 2500 it is stopped and dropped.
            const double t = (now - p.fadeStart) / p.fadeMs;
            if (t >= 1.0) {
                halt(p);
                it = dropPlaying(it);
                continue;
            }
            p.fade = static_cast<float>(1.0 - std::max(0.0, t));
            apply(p);
            fading = true;
        }
        ++it;
    }
    // The local flag says something only when the loop has run; on a skipped frame the member is
    // false already.
    if (sweep || _mayBeFading) {
        _mayBeFading = fading;
    }
}

// Computed from the entry, not read back from the mixer, so master volume and mute do not show in
// it.
int SoundManager::mixerVolume(Instance instance) const {
    const auto it = _playing.find(instance);
    if (it == _playing.end() || !alive(it->second)) {
        return -1;
    }
    return levelOf(it->second);
}

}  // namespace pf
