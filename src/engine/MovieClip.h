#pragma once

#include <functional>
#include <vector>

#include "Image.h"

namespace pf {

/// A frame animation: the frames of a prefix shown at a frame rate, looping or once.
/// Time comes from advanceTime (the stage advances everything on it every frame).
class MovieClip : public Image {
    // What every advance reads comes first, in one cache line.
    std::vector<const Frame*> _frames;
    double _frameTime;      ///< seconds a frame shows, 1 / _fps
    double _elapsed = 0.0;  ///< seconds into the current frame
    std::size_t _current = 0;
    /// The frame the last advance showed; null once the frames or the current frame changed
    /// elsewhere. While it still shows, an advance that stays on it need not read the list.
    const Frame* _shown = nullptr;
    bool _playing = true;
    bool _done = false;

  public:
    MovieClip(std::vector<const Frame*> frames, double fps);

    /// Becomes what MovieClip(frames, fps) would make, for a clip used again: the look of a
    /// new Image, the first frame, playing, looping, no completion. The frames are copied
    /// into the clip's own list, which keeps its room.
    void restart(const std::vector<const Frame*>& frames, double fps);

    void play() { _playing = true; }
    void stop() {
        _playing = false;
        setCurrentFrame(0);
    }
    void pause() { _playing = false; }
    [[nodiscard]] bool playing() const { return _playing; }

    bool loop = true;
    /// Called when a clip that does not loop shows its last frame to the end.
    std::function<void()> onComplete;

    void setFps(double fps) {
        _fps = fps > 0.0 ? fps : 1.0;
        _frameTime = 1.0 / _fps;
    }
    [[nodiscard]] double fps() const { return _fps; }
    [[nodiscard]] std::size_t frameCount() const { return _frames.size(); }
    [[nodiscard]] std::size_t currentFrame() const { return _current; }
    void setCurrentFrame(std::size_t i);
    [[nodiscard]] bool complete() const { return !loop && _done; }

    void advanceTime(double seconds) override;

  private:
    double _fps;
};

}  // namespace pf
