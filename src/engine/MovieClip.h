#pragma once

#include <functional>
#include <vector>

#include "Image.h"

namespace pf {

/// A frame animation: the frames of a prefix shown at a frame rate, looping or once.
/// Time comes from advanceTime (the stage advances everything on it every frame).
class MovieClip : public Image {
  public:
    MovieClip(std::vector<const Frame*> frames, double fps);

    void play() { playing_ = true; }
    void stop() {
        playing_ = false;
        setCurrentFrame(0);
    }
    void pause() { playing_ = false; }
    [[nodiscard]] bool playing() const { return playing_; }

    bool loop = true;
    /// Called when a clip that does not loop shows its last frame to the end.
    std::function<void()> onComplete;

    void setFps(double fps) {
        fps_ = fps > 0.0 ? fps : 1.0;
        frameTime_ = 1.0 / fps_;
    }
    [[nodiscard]] double fps() const { return fps_; }
    [[nodiscard]] std::size_t frameCount() const { return frames_.size(); }
    [[nodiscard]] std::size_t currentFrame() const { return current_; }
    void setCurrentFrame(std::size_t i);
    [[nodiscard]] bool complete() const { return !loop && done_; }

    void advanceTime(double seconds) override;

  private:
    std::vector<const Frame*> frames_;
    double fps_;
    double frameTime_;      ///< seconds a frame shows, 1 / fps_
    double elapsed_ = 0.0;  ///< seconds into the current frame
    std::size_t current_ = 0;
    bool playing_ = true;
    bool done_ = false;
};

}  // namespace pf
