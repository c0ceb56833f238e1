#pragma once

#include <deque>
#include <memory>

#include "engine/ObjectPool.h"
#include "engine/Point.h"

namespace pf {

class AssetRegistry;
struct Frame;
class MusicNote;
class Random;
class State;

/// The music notes that trail the lifting hero: at most 200 in flight, taken from a pool
/// made with 10 in advance; beyond 200 the oldest note in flight is moved instead. Notes are
/// in world points and per-frame units.
class MusicNoteTrail {
  public:
    static constexpr std::size_t kMaxMusicNotes = 200;

    MusicNoteTrail(State& state, AssetRegistry& assets);

    /// One note just behind and below the hero at `hero`, whose horizontal speed is `heroVx`
    /// points per second.
    void emit(Point hero, float heroVx, Random& random);
    /// Moves every note one frame and lets go of the notes below the band or left of
    /// `cameraLeft`.
    void update(float cameraLeft);
    /// Every note back to the pool.
    void clear();

    [[nodiscard]] const std::deque<std::shared_ptr<MusicNote>>& notes() const {
        return _musicNotes;
    }
    [[nodiscard]] std::size_t poolSize() const { return _notePool.size(); }

  private:
    /// The registry's frame `name`, looked up once into `kept`.
    const Frame* picture(const Frame*& kept, const char* name);

    State& _state;
    AssetRegistry& _assets;
    ObjectPool<MusicNote> _notePool;
    std::deque<std::shared_ptr<MusicNote>> _musicNotes;
    const Frame* _firstPicture = nullptr;   ///< "music note"
    const Frame* _secondPicture = nullptr;  ///< "music note 2"
};

}  // namespace pf
