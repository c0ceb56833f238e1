#include "MusicNoteTrail.h"

#include "engine/AssetRegistry.h"
#include "engine/Random.h"
#include "engine/State.h"
#include "run/items/MusicNote.h"

namespace pf {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

MusicNoteTrail::MusicNoteTrail(State& state, AssetRegistry& assets)
    : _state(state),
      _assets(assets),
      _notePool(
          [this] {
              return std::make_shared<MusicNote>(
                  std::make_shared<Image>(&_assets.frame("music note")));
          },
          10) {}

const Frame* MusicNoteTrail::picture(const Frame*& kept, const char* name) {
    // The registry keeps its frames in place for its whole life (a reload refills them),
    // so the first look-up stands for all later ones.
    if (kept == nullptr) {
        kept = &_assets.frame(name);
    }
    return kept;
}

void MusicNoteTrail::emit(Point hero, float heroVx, Random& r) {
    const double dx = r.next() * 15.0;
    const double dy = 5.0 + r.next() * 5.0;
    std::shared_ptr<MusicNote> note;
    if (_musicNotes.size() < kMaxMusicNotes) {
        note = _notePool.get();
        note->picture().setFrame(r.next() > 0.5 ? picture(_secondPicture, "music note 2")
                                                : picture(_firstPicture, "music note"));
        note->rotation = 0.0f;
        _state.add(note);
    } else {
        note = _musicNotes.front();
        _musicNotes.pop_front();
    }
    note->x = hero.x + static_cast<float>(dx);
    note->y = hero.y + static_cast<float>(dy);
    note->rotationPerFrame = static_cast<float>((r.next() * 2.0 - 1.0) * kPi / 180.0);
    note->fallingSpeed = static_cast<float>(0.7 + r.next() * 0.7);
    note->speed = static_cast<float>((r.next() * 2.0 + 3.0) * heroVx / 300.0);
    _musicNotes.push_back(note);
}

void MusicNoteTrail::update(float cameraLeft) {
    // Kept notes move up in place, oldest first: no allocation per frame.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _musicNotes.size(); ++i) {
        MusicNote& note = *_musicNotes[i];
        note.x += note.speed;
        note.speed *= 0.97f;
        note.y += note.fallingSpeed;
        note.rotation += note.rotationPerFrame;
        // A width is never negative: a note whose x is not left of the camera has not
        // passed it, and its picture's turned bounds need not be worked out.
        if (note.y >= 320.0f ||
            (note.x < cameraLeft && note.x + note.picture().width() < cameraLeft)) {
            _notePool.release(_musicNotes[i]);
            note.kill();
        } else {
            if (kept != i) {
                _musicNotes[kept] = std::move(_musicNotes[i]);
            }
            ++kept;
        }
    }
    _musicNotes.resize(kept);
}

void MusicNoteTrail::clear() {
    for (const auto& note : _musicNotes) {
        _notePool.release(note);
        note->kill();
    }
    _musicNotes.clear();
}

}  // namespace pf
