#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Rect.h"

namespace pf {

class AssetRegistry;
struct Frame;

/// The cloud bank the end-of-run fight stands on, behind everything else of the fight: a row
/// of crest tiles across the screen over one stretched body down to the frame's bottom. The
/// fighters and the cell stand between 30 and 80 frame points above that bottom, so the bank
/// reaches higher than that: no figure stands in the open sky. Takes no touches.
class FightGround : public Container {
  public:
    explicit FightGround(AssetRegistry& assets);

    /// Lays the bank across [0, screenW] with its crest's top CREST_TOP × k above `bottom`,
    /// the frame's bottom edge, and its body down to one point below it.
    void layout(float screenW, float bottom, float k);

    /// Frame points between the crest's top and the frame's bottom.
    static constexpr float CREST_TOP = 104.0f;

    /// The box of the whole bank, in the fight's points.
    [[nodiscard]] Rect box() const { return _box; }
    /// Adds "x", "y", "w", "h" (the bank's box) and "tiles" to `out`.
    void dump(nlohmann::json& out) const;

  private:
    const Frame* _crest;
    std::shared_ptr<Image> _body;
    std::vector<std::shared_ptr<Image>> _tiles;
    Rect _box;
};

}  // namespace pf
