#include "MovieClip.h"

namespace pf {

MovieClip::MovieClip(std::vector<const Frame*> frames, double fps)
    : Image(frames.empty() ? nullptr : frames.front()), frames_(std::move(frames)) {
    setFps(fps);
    setAdvancesTime(true);
}

void MovieClip::setCurrentFrame(std::size_t i) {
    if (frames_.empty()) {
        return;
    }
    current_ = i % frames_.size();
    elapsed_ = 0.0;
    done_ = false;
    setFrame(frames_[current_]);
}

void MovieClip::advanceTime(double seconds) {
    if (!playing_ || frames_.empty() || seconds <= 0.0 || done_) {
        return;
    }
    const double frameTime = frameTime_;
    elapsed_ += seconds;
    while (elapsed_ >= frameTime) {
        elapsed_ -= frameTime;
        if (current_ + 1 < frames_.size()) {
            ++current_;
        } else if (loop) {
            current_ = 0;
        } else {
            // The last frame has had its time: the clip is over.
            done_ = true;
            playing_ = false;
            setFrame(frames_[current_]);
            if (onComplete) {
                auto callback = onComplete;
                callback();
            }
            return;
        }
    }
    setFrame(frames_[current_]);
}

}  // namespace pf
