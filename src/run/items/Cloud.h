#pragma once

#include <memory>

#include "engine/Image.h"
#include "engine/SceneObject.h"

namespace pf {

/// A cloud of the sky, drawn with parallax; it has no update of its own.
class Cloud final : public SceneObject {
  public:
    /// Width the spacing of new clouds counts for the newest one, whatever its picture.
    static constexpr float NOMINAL_WIDTH = 100.0f;

    explicit Cloud(std::shared_ptr<Image> picture) : SceneObject("cloud") {
        skipUpdates(this);
        picture->touchable = false;
        picture->name = "cloud";
        view = picture;
        _picture = std::move(picture);
        group = 2;
        parallax = 0.7f;
    }

    [[nodiscard]] Image& picture() const { return *_picture; }

  private:
    std::shared_ptr<Image> _picture;
};

}  // namespace pf
