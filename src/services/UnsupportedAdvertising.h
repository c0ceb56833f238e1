#pragma once

#include "Advertising.h"

namespace pf {

/// The desktop default: no advertising, so the game has the full screen height.
class UnsupportedAdvertising : public Advertising {
  public:
    [[nodiscard]] bool supported() const override { return false; }
};

}  // namespace pf
