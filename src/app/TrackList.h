#pragma once

#include <string_view>

// The background tracks of the game, shared by the game's catalogue and the asset generator,
// which masters each file so that the track, played at its volume, is as loud as the others.
namespace pf::tracklist {

struct Track {
    const char* id;
    const char* asset;
    float volume;  ///< catalogue volume, 0..1
};

inline constexpr Track kTracks[] = {
    {"rosmelt", "Rosmelt", 0.5f},
    {"zintaro", "01 Zintaro", 0.5f},
    {"hobvale", "03 Hobvale (feat. Darvik Ploom)", 0.5f},
    {"selquine", "04 Selquine (feat. Orra Vint)", 0.5f},
    {"tamblewick", "05 Tamblewick (Tindral VIP)", 0.5f},
    {"quillfen_ventro", "Quillfen - Ventro", 0.6f},
    {"quillfen_crandle", "Quillfen - Crandle", 0.55f},
    {"quillfen_mistrove", "Quillfen - Mistrove (Original Mix)", 0.75f},
    {"quillfen_yarrowbyne_olvast", "Quillfen ft. Yarrowbyne - Olvast (Original Mix)", 0.6f},
    {"quillfen_x_peldrane_grivets", "Quillfen x Peldrane - Grivets", 0.6f},
};

/// Catalogue volume of the track whose file is `asset`; 1 for a file no track plays.
constexpr float volume(std::string_view asset) {
    for (const Track& t : kTracks) {
        if (asset == t.asset) {
            return t.volume;
        }
    }
    return 1.0f;
}

}  // namespace pf::tracklist
