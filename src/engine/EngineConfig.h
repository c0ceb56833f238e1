#pragma once

#include <cstdint>
#include <filesystem>

namespace pf {

/// How the engine starts; filled from the command line.
struct EngineConfig {
    int widthPx = 960;  ///< window (desktop) or screen size in device pixels
    int heightPx = 640;
    bool fullScreen = false;
    bool headless = false;     ///< offscreen video, software renderer, dummy audio
    int forcedAssetScale = 0;  ///< 1, 2 or 4; 0 chooses from the screen
    std::uint64_t seed = 1;
    bool virtualClock = false;
    float baseWidth = 480.0f;  ///< design space in points
    float baseHeight = 320.0f;
    std::filesystem::path storeDir;   ///< empty: SDL's preference folder
    std::filesystem::path assetRoot;  ///< holds assets/{n}x and sounds
    const char* title = "Pink Flight";
};

}  // namespace pf
