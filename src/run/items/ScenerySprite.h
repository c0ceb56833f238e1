#pragma once

#include <memory>
#include <string>

#include "engine/Image.h"
#include "engine/MovieClip.h"
#include "engine/SceneObject.h"

namespace pf {

/// A plain sprite of a theme's scenery (a mountain, a stage screen, a light): centred on its
/// position, not touchable, without an update of its own. Its picture is a still or an
/// animation, whichever it was made with.
class ScenerySprite final : public SceneObject {
  public:
    /// Width the spacing of new objects counts for the newest one, whatever its picture.
    static constexpr float NOMINAL_WIDTH = 100.0f;

    ScenerySprite(std::string name, std::shared_ptr<Image> picture, int drawGroup)
        : SceneObject(std::move(name)) {
        skipUpdates(this);
        picture->touchable = false;
        picture->name = this->name;
        _clip = dynamic_cast<MovieClip*>(picture.get());
        view = picture;
        _picture = std::move(picture);
        group = drawGroup;
    }

    [[nodiscard]] Image& picture() const { return *_picture; }
    /// The picture as an animation, or null for a still.
    [[nodiscard]] MovieClip* clip() const { return _clip; }

    /// The name of what it shows (a picture or an animation's prefix), for dumps.
    const char* shows = "";

  private:
    std::shared_ptr<Image> _picture;
    MovieClip* _clip = nullptr;
};

}  // namespace pf
