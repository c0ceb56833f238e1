#pragma once

namespace pf {

class AssetRegistry;

/// What the game loaded and the size of the screen in points, fixed once at start-up.
struct Assets {
    /// Screen width and height in points (whole points, rounded up).
    static inline float realBaseWidth = 480.0f;
    static inline float realBaseHeight = 320.0f;
    /// Every picture, font and sound of the artwork set in use; owned by the engine.
    static inline AssetRegistry* assets = nullptr;
};

}  // namespace pf
