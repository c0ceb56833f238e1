#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Color.h"

namespace assetgen {

class Canvas;

/// Paints one picture, or frame `frame` (0-based) of an animation of `frameCount` frames.
using Painter = std::function<void(Canvas& canvas, int frame, int frameCount)>;

/// A still picture (frames == 0) or an animation (frames > 0) of the artwork sets.
struct PictureDef {
    /// Exact name of a still, or the prefix of an animation's frames. Frame i is named
    /// prefix + i written with four digits ("tapToFly0000").
    std::string name;
    int width = 0;          ///< points; pixels = points × scale
    int height = 0;         ///< points
    int frames = 0;         ///< 0 for a still picture
    int fps = 0;            ///< rate the game plays the animation at (documentation and checks)
    bool pixelArt = false;  ///< painted on the 1x grid, enlarged by nearest neighbour
    Painter paint;

    [[nodiscard]] bool isAnimation() const { return frames > 0; }
    /// Names of the atlas frames this entry produces, in play order.
    [[nodiscard]] std::vector<std::string> frameNames() const;
};

/// One loading picture: an atlas of its own with the children bg, logo and loadingTf.
struct LoadingDef {
    std::string name;  ///< "LoadingMc1x" ...
    int scale = 1;     ///< the loading scale it is drawn for
    /// The scale its backdrop ("bg") is drawn at. The game stretches the backdrop to cover the
    /// screen, and the page is alive together with all the artwork at the end of the load: a
    /// 4x backdrop would be one more screenful of pixels at that moment.
    int backdropScale = 1;
    std::vector<PictureDef> children;
};

enum class FontFace {
    Pixel,       ///< the pixel font
    PixelSmall,  ///< the small pixel face: capitals of 3 × 5 dots (font/SmallPixelFace)
    BoldSans,    ///< the bold sans
};

/// A bitmap font of the artwork sets (AngelCode BMFont text + one PNG page).
struct FontDef {
    std::string name;    ///< file name without extension ("munro_pinkBorder")
    int nativeSize = 0;  ///< em size in pixels at 1x; 2x and 4x double and quadruple it
    FontFace face = FontFace::Pixel;
    std::string chars;  ///< every character the font holds (ASCII; '\n' is implied)
    Color fill = Color::hex(0xFFFFFF);
    Color outline = Color{0, 0, 0, 0};  ///< alpha 0 = no outline
    double outlinePx = 0.0;             ///< outline width in pixels at 1x
    Color shadow = Color{0, 0, 0, 0};   ///< alpha 0 = no drop shadow
    int shadowPx = 0;                   ///< drop-shadow offset (down and right) at 1x
    bool crisp = false;  ///< hard-edged glyphs, enlarged by nearest neighbour at 2x and 4x
    /// Further em sizes in points the game draws the font at. Each is rendered as a cut of
    /// its own, NAME@SIZE, whose glyphs are made for that size; the engine picks it.
    std::vector<int> cuts{};
    /// Cuts that are the font itself drawn smaller, each pixel averaged over the area it
    /// covers, rather than glyphs made anew for the size: for a pixel face whose dots the
    /// size cannot make whole, so that no thin stroke falls between two screen pixels.
    std::vector<int> reducedCuts{};
    /// Of a reduced cut: the em size it is reduced from (0 for every other font).
    int reducedFrom = 0;
    /// Pixel faces: 1x pixels per dot; 0 takes the nearest whole number the size allows.
    int dotPixels = 0;
    /// Digits share one advance, the widest, so that numbers do not shift as they count.
    bool tabularDigits = false;
};

/// Mono or stereo samples in [-1, 1], interleaved.
struct Pcm {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    [[nodiscard]] std::size_t frameCount() const { return samples.size() / channels; }
};

/// A sound of the folder "sounds": an effect (WAV) or a looping music track (OGG Vorbis).
struct SoundAssetDef {
    std::string asset;  ///< file name without extension
    bool music = false;
    std::function<Pcm()> synthesize;
};

/// Everything the generator writes, in one place.
struct Manifest {
    std::vector<PictureDef> pictures;
    std::vector<LoadingDef> loading;
    std::vector<FontDef> fonts;
    std::vector<SoundAssetDef> sounds;
};

/// The game's complete asset manifest.
const Manifest& manifest();

}  // namespace assetgen
