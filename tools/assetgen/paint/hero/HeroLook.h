#pragma once

#include <functional>

#include "../../Canvas.h"

namespace assetgen::art::hero {

/// Where Maskovel's free arm points; props are held in that hand.
enum class Arm {
    Forward,  ///< resting on Trundi's back, hand at kHandForward
    Up,       ///< raised ahead, hand at kHandUp
    None,     ///< hidden (both hands are busy with a prop drawn by the skin)
};

/// Everything a skin may change on the shared duo: colours, which default pieces show, and
/// layers of its own drawn between the duo's parts (back to front in the order listed).
struct HeroLook {
    using Layer = std::function<void(Canvas&)>;

    Color trundi = Color::hex(0xFFCA3A);
    Color belly = Color::hex(0xFFF1C4);
    Color wing = Color::hex(0xFFE9A6);
    Color maskovel = Color::hex(0xFFFFFF);
    Color mask = palette::pinkStrong;
    Color scarf = palette::pinkStrong;
    Color cheek = palette::pinkMid;
    Color arm = Color{0, 0, 0, 0};  ///< sleeve colour; alpha 0 = the body colour

    bool showMask = true;
    bool showScarf = true;
    bool showTuft = true;
    bool showTrundiTail = true;
    bool showWing = true;
    bool showMaskovelFace = true;
    Arm pose = Arm::Forward;

    Layer behind;          ///< under everything: capes, jet packs, trails
    Layer trundiBody;      ///< on Trundi's body, clipped to it (stripes, patches)
    Layer trundiHead;      ///< on Trundi after its face (goggles, helmets, ears)
    Layer maskovelBody;    ///< on Maskovel's body, clipped to it (suits, fur)
    Layer maskovelHead;    ///< after Maskovel's face and scarf: hats, helmets, masks
    Layer prop;            ///< the held item, under the hand
    Layer front;           ///< over everything
};

}  // namespace assetgen::art::hero
