#pragma once

#include "engine/Engine.h"

namespace pf::test {

/// A small headless engine on the virtual clock: 480 × 320 pixels, software drawing.
inline EngineConfig headlessConfig() {
    EngineConfig c;
    c.headless = true;
    c.virtualClock = true;
    c.widthPx = 480;
    c.heightPx = 320;
    return c;
}

}  // namespace pf::test
