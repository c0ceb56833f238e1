#pragma once

#include <memory>

#include "engine/Image.h"
#include "engine/SceneObject.h"

namespace pf {

/// A note that trails the lifting hero, moved by the run every frame.
class MusicNote final : public SceneObject {
  public:
    explicit MusicNote(std::shared_ptr<Image> picture) : SceneObject("musicNote") {
        skipUpdates(this);
        picture->touchable = false;
        picture->name = "musicNote";
        view = picture;
        _picture = std::move(picture);
        group = 5;
    }

    float speed = 0.0f;             ///< world points per frame, to the right
    float fallingSpeed = 0.0f;      ///< world points per frame, downward
    float rotationPerFrame = 0.0f;  ///< radians per frame

    [[nodiscard]] Image& picture() const { return *_picture; }

  private:
    std::shared_ptr<Image> _picture;
};

}  // namespace pf
