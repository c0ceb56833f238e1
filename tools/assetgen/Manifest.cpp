#include "Manifest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "paint/cards/CardArt.h"
#include "paint/fight/FightArt.h"
#include "paint/hazards/HazardArt.h"
#include "paint/hero/HeroArt.h"
#include "paint/home/HomeArt.h"
#include "paint/run/RunArt.h"
#include "paint/ui/UiArt.h"
#include "sound/Effects.h"
#include "sound/Loudness.h"
#include "sound/Music.h"

// The effect and track lists are the game's own; their volumes decide how loud the files are.
#include "../../src/app/EffectList.h"
#include "../../src/app/TrackList.h"

// Every picture, animation, font and sound of the game, with its size in points. Sizes come
// from the layouts that use them (a 480 × 320 design space); pixels = points × scale.

namespace assetgen {

namespace {

/// Peak of an effect recorded louder than the common level: under the writer's full scale, so
/// nothing clips, with a little room for the mixer's resampling.
constexpr double kLoudEffectCeilingDb = -1.0;
/// RMS of every track as played (file × catalogue volume, before the master volume), in dB:
/// about 10 dB under the effects as played, so that they stand out over the music.
constexpr double kMusicPlaybackDb = -29.0;

}  // namespace

std::vector<std::string> PictureDef::frameNames() const {
    if (!isAnimation()) {
        return {name};
    }
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%04d", i);
        names.push_back(name + digits);
    }
    return names;
}

namespace {

using GroupPainter = void (*)(Canvas&, const std::string&, int, int);

class Builder {
  public:
    explicit Builder(Manifest& m) : _m(m) {}

    void still(const std::string& name, int w, int h, GroupPainter group, bool pixelArt = false) {
        _m.pictures.push_back(PictureDef{name, w, h, 0, 0, pixelArt, bind(group, name)});
    }

    /// A button: the up picture and its pressed "Down" twin of the same size.
    void button(const std::string& name, int w, int h, GroupPainter group, bool pixelArt = false) {
        still(name, w, h, group, pixelArt);
        still(name + "Down", w, h, group, pixelArt);
    }

    void animation(const std::string& prefix, int w, int h, int frames, int fps, GroupPainter group,
                   bool pixelArt = false) {
        _m.pictures.push_back(PictureDef{prefix, w, h, frames, fps, pixelArt, bind(group, prefix)});
    }

    static constexpr int kLoadingLogoW = 180;
    void loading(int scale) {
        LoadingDef def{"LoadingMc" + std::to_string(scale) + "x", scale, std::min(scale, 2), {}};
        def.children.push_back(loadingChild("bg", 480, 320));
        def.children.push_back(loadingChild("logo", kLoadingLogoW, 45));
        // The start-up puts the words 11 points right of the logo's left edge: as wide as the
        // logo less 11 points each side, with the words centred in it, they stand centred
        // under the logo.
        def.children.push_back(loadingChild("loadingTf", kLoadingLogoW - 2 * 11, 16));
        _m.loading.push_back(std::move(def));
    }

    void font(FontDef def) { _m.fonts.push_back(std::move(def)); }
    void cuts(const std::string& font, std::vector<int> sizes) { fontDef(font).cuts = sizes; }
    void dotPixels(const std::string& font, int pixels) { fontDef(font).dotPixels = pixels; }
    void reducedCuts(const std::string& font, std::vector<int> sizes) {
        fontDef(font).reducedCuts = std::move(sizes);
    }
    void tabularDigits(const std::string& font) { fontDef(font).tabularDigits = true; }
    FontDef& fontDef(const std::string& name) {
        for (FontDef& def : _m.fonts) {
            if (def.name == name) {
                return def;
            }
        }
        throw std::logic_error("no font " + name + " in the manifest");
    }

    /// An effect at the common effect level, or recorded louder when the game's effect list
    /// asks for more than a mixer channel can give.
    void effect(const std::string& asset, Pcm (*synth)()) {
        const double gain = pf::effectlist::recordedGain(asset);
        if (gain <= 1.0) {
            _m.sounds.push_back(SoundAssetDef{asset, false, synth});
            return;
        }
        _m.sounds.push_back(SoundAssetDef{asset, false, [synth, gain] {
                                              return loudness::raise(synth(), gain,
                                                                     kLoudEffectCeilingDb);
                                          }});
    }

    /// A track mastered so that, played at its catalogue volume, it is as loud as the others.
    void music(const std::string& asset, int index) {
        const double rmsDb = kMusicPlaybackDb - 20.0 * std::log10(pf::tracklist::volume(asset));
        _m.sounds.push_back(
            SoundAssetDef{asset, true, [index, rmsDb] { return musicTrack(index, rmsDb); }});
    }

  private:
    static Painter bind(GroupPainter group, const std::string& name) {
        return [group, name](Canvas& c, int frame, int frames) { group(c, name, frame, frames); };
    }

    static PictureDef loadingChild(const std::string& child, int w, int h) {
        return PictureDef{child, w, h, 0, 0, false, bind(art::paintHomeArt, "loading." + child)};
    }

    Manifest& _m;
};

// Skin ids in store order, then the three that only the record knows.
const char* const kSkins[] = {
    "normal",     "pink",       "gamers",    "tolvane",    "quorvel",  "plenxo",  "ruvendash",
    "sopharin",   "dallowyn",   "felgrim",   "wendrix",    "yarbo",    "ombrik",  "zorbu",
    "pirreNovak", "nolquist",   "zephrona",  "lindquor",   "tebrell",  "orvello", "crumbolt",
    "ulverHame",  "dravenkoll", "hesperund", "ketterbane", "wobrinth",
};
constexpr int kStoreSkins = 23;

std::string printableAscii() {
    std::string chars;
    for (char c = 0x20; c < 0x7F; ++c) {
        chars += c;
    }
    return chars;
}

void addPictures(Builder& b) {
    using art::paintCardArt;
    using art::paintFightArt;
    using art::paintHazardArt;
    using art::paintHeroArt;
    using art::paintHomeArt;
    using art::paintRunArt;
    using art::paintUiArt;

    // Shared orbs and the default ceiling.
    b.still("blue tit bigger", 23, 23, paintHazardArt);
    b.still("Blue tit 1", 10, 10, paintHazardArt);
    b.still("pinksOfSky_topCloud1", 480, 24, paintRunArt);

    // Home screen.
    b.still("homeBg", 568, 320, paintHomeArt);
    b.still("homePageSheep1", 40, 32, paintHomeArt);
    b.still("homePageSheep2", 36, 30, paintHomeArt);
    b.still("homePageSheep3", 44, 34, paintHomeArt);
    b.still("homePageBoob1", 26, 26, paintHomeArt);
    b.still("homePageBoob2", 24, 24, paintHomeArt);
    b.still("homeIconBg", 96, 96, paintHomeArt);
    b.button("playBtn", 140, 64, paintHomeArt, true);
    b.button("highScoreBtn1", 64, 64, paintHomeArt);
    b.button("highScoreBtn2", 64, 64, paintHomeArt);
    b.button("storeBtn", 64, 64, paintHomeArt);
    b.button("missionsBtn", 64, 64, paintHomeArt);
    b.still("homePageQFOnCloud1", 74, 52, paintHomeArt, true);
    b.still("homeBar2", 76, 8, paintHomeArt);
    b.still("homeBar1", 76, 8, paintHomeArt);
    b.still("homeLogo", 130, 64, paintHomeArt, true);
    b.button("soundOnBtn", 30, 30, paintHomeArt);
    b.button("soundOffBtn", 30, 30, paintHomeArt);
    b.still("closeBg", 52, 42, paintHomeArt);
    b.button("closeBtn", 30, 30, paintHomeArt);
    b.button("settingsBtn", 30, 30, paintHomeArt);

    // The run: backdrop, score bar, heroes, pause.
    b.still("bg1_1", 568, 320, paintRunArt);
    b.still("barBg", 240, 30, paintRunArt);
    for (const char* skin : kSkins) {
        b.still(std::string("character_") + skin, 47, 41, paintHeroArt);
    }
    b.button("pauseBtn", 32, 32, paintUiArt);

    // The run: strips and scenery.
    b.still("pinksOfSky_topCloud2", 480, 32, paintRunArt);
    b.still("pinksOfSky_bottomCloud", 480, 50, paintRunArt);
    b.still("islandLife_topCloud2", 480, 32, paintRunArt);
    b.still("islandLife_topCloud1", 480, 20, paintRunArt);
    b.still("islandLife_bottomCloud", 480, 44, paintRunArt);
    b.still("screenBg_bg", 480, 270, paintRunArt);
    b.still("sceneBg_blueLights", 120, 320, paintRunArt);
    b.still("redLight", 60, 60, paintRunArt);
    b.still("blueLight", 60, 60, paintRunArt);
    b.still("whiteLight", 60, 60, paintRunArt);
    b.still("redLight2", 90, 90, paintRunArt);
    b.still("blueLight2", 90, 90, paintRunArt);
    b.still("greenLight", 140, 140, paintRunArt);
    b.still("cumulet", 80, 44, paintRunArt);
    b.still("whiteCloud", 80, 44, paintRunArt);
    b.still("mountain1", 220, 152, paintRunArt);
    b.still("volcano1", 160, 114, paintRunArt);

    // The run: hazards, heart, notes.
    b.still("rocketLine", 300, 26, paintHazardArt);
    b.still("life", 90, 90, paintHazardArt);
    b.still("lifeHeart", 40, 36, paintHazardArt);
    b.still("music note", 10, 14, paintHazardArt);
    b.still("music note 2", 14, 14, paintHazardArt);

    // Mission icons, used by the popups and the completion banner.
    for (int i = 1; i <= 4; ++i) {
        b.still("mission" + std::to_string(i), 31, 31, paintUiArt);
    }
    for (int i = 1; i <= 4; ++i) {
        b.still("mission" + std::to_string(i) + "Done", 31, 31, paintUiArt);
    }
    b.still("missionDoneSign", 16, 16, paintUiArt);

    // End-of-run fight.
    b.still("battleBg", 712, 320, paintFightArt);
    b.still("fightGroundCrest", 240, 44, paintFightArt);
    b.still("fightGroundBody", 4, 56, paintFightArt);
    b.still("endGameHitCountBg", 104, 41, paintFightArt);
    b.still("endGameBettleSpeech1", 140, 34, paintFightArt);
    b.still("endGameBettleSpeech2", 140, 34, paintFightArt);

    // Message popup.
    b.still("popupBg", 360, 210, paintUiArt);
    b.still("popupTitleBg", 320, 30, paintUiArt);
    b.button("popupOkBtn", 120, 40, paintUiArt);
    b.button("popupCancelBtn", 120, 40, paintUiArt);
    b.button("cancelBtn", 120, 40, paintUiArt);

    // Pause and game-over popup.
    b.still("storePopupBg", 440, 280, paintUiArt);
    b.still("gamePausedTitle", 220, 32, paintUiArt);
    b.still("gameOverTitle", 220, 32, paintUiArt);
    b.button("homeBtn", 120, 44, paintUiArt);
    b.button("resumeGameBtn", 120, 44, paintUiArt);
    b.button("replayBtn", 120, 44, paintUiArt);

    // Missions popup.
    b.still("missions_bg", 440, 252, paintUiArt);
    b.still("missionsTitle", 160, 30, paintUiArt);
    b.button("popupCloseBtn", 100, 30, paintUiArt);

    // Store frame.
    b.button("popupBackBtn", 32, 32, paintUiArt);
    b.button("closePopupBtn", 32, 32, paintUiArt);
    b.still("storeTitle", 120, 28, paintUiArt);
    b.still("skinsTitle", 110, 28, paintUiArt);
    b.still("backgroundsTitle", 230, 28, paintUiArt);
    b.still("musicTitle", 110, 28, paintUiArt);
    b.still("upgradesTitle", 180, 28, paintUiArt);
    b.button("storeSkinsBtn", 84, 84, paintUiArt);
    b.button("storeBackgroundsBtn", 84, 84, paintUiArt);
    b.button("storeMusicBtn", 84, 84, paintUiArt);
    b.button("storeUpgradesBtn", 84, 84, paintUiArt);

    // Store cards: every card is 128 × 176 with a preview on top, a blank price plate and a
    // blank name area that the store writes over.
    b.still("skin_default", 128, 176, paintCardArt);
    for (int i = 1; i < kStoreSkins; ++i) {
        b.still(std::string("skin_") + kSkins[i], 128, 176, paintCardArt);
    }
    b.still("bgUpgrade_skiesOfPink", 128, 176, paintCardArt);
    b.still("bgUpgrade_isand", 128, 176, paintCardArt);
    b.still("bgUpgrade_stage", 128, 176, paintCardArt);
    b.still("musicItemBg", 128, 176, paintCardArt);
    b.still("upgrade_1", 128, 176, paintCardArt);
    b.still("upgrade_2", 128, 176, paintCardArt);
    b.still("upgrade_3", 128, 176, paintCardArt);

    // Card controls.
    b.button("unlockBtn", 90, 30, paintUiArt);
    b.button("selectBtn", 90, 30, paintUiArt);
    b.still("selectedImg", 90, 30, paintUiArt);
    b.still("maxedLabel", 90, 30, paintUiArt);
    b.button("minusBtn", 23, 23, paintUiArt);
    b.button("plusBtn", 23, 23, paintUiArt);
    b.still("pageIndicatorItem", 8, 8, paintUiArt);
    b.still("settingsTitle", 150, 28, paintUiArt);
    b.still("sliderTrack", 180, 12, paintUiArt);
    b.button("sliderKnob", 24, 24, paintUiArt);
    b.button("switchOn", 64, 28, paintUiArt);
    b.button("switchOff", 64, 28, paintUiArt);
    b.still("pageIndicatorSelectedItem", 8, 8, paintUiArt);

    // Animations, with the frame rates the game plays them at.
    b.animation("tapToFly", 40, 52, 2, 3, paintHazardArt);
    b.animation("cancer1", 24, 24, 3, 3, paintHazardArt);
    b.animation("cancer2", 24, 24, 3, 3, paintHazardArt);
    b.animation("cancer3", 24, 24, 3, 3, paintHazardArt);
    b.animation("cancer4", 24, 24, 3, 3, paintHazardArt);
    b.animation("acid cloud", 67, 167, 6, 10, paintHazardArt);
    b.animation("acid on stage", 80, 20, 4, 4, paintHazardArt);
    b.animation("boob disappear", 32, 32, 6, 20, paintHazardArt);
    b.animation("rocket_cell_anim", 51, 22, 4, 15, paintHazardArt);
    b.animation("rocket explode", 51, 44, 10, 20, paintHazardArt);
    b.animation("smoke", 46, 54, 6, 7, paintHazardArt);
    b.animation("sceneBg_audition", 478, 26, 3, 3, paintRunArt);
    b.animation("stageBg_screenAnim1_", 200, 140, 4, 6, paintRunArt);
    b.animation("stageBg_screenAnim2_", 160, 154, 4, 6, paintRunArt);
    b.animation("stageBg_screenAnim3_", 200, 114, 4, 6, paintRunArt);
    b.animation("endCellAnim", 90, 60, 8, 12, paintFightArt, true);
    b.animation("fenzoExplosion", 48, 48, 10, 30, paintFightArt, true);
    b.animation("gorsk idle", 126, 90, 4, 4, paintFightArt, true);
    b.animation("gorsk_anim_throwing", 126, 90, 14, 35, paintFightArt, true);
    b.animation("brelm idle", 120, 82, 4, 4, paintFightArt, true);
    b.animation("brelm anim_hitting", 120, 82, 12, 30, paintFightArt, true);

    b.loading(1);
    b.loading(2);
    b.loading(4);
}

void addFonts(Builder& b) {
    using palette::pinkStrong;
    using palette::plum;
    const Color white = palette::white;
    const Color none{0, 0, 0, 0};
    const std::string ascii = printableAscii();
    const std::string digits = "0123456789";

    // name, native size, face, chars, fill, outline, outline px, shadow, shadow px, crisp
    b.font(
        {"munro_pinkBorder", 20, FontFace::Pixel, ascii, white, pinkStrong, 2.0, plum, 1, false});
    // A one-pixel border keeps the small face's "%" apart from its "X".
    b.font({"munroSmall_pinkBorder", 20, FontFace::PixelSmall, ascii, white, pinkStrong, 1.0, plum,
            1, true});
    b.font({"munro150", 38, FontFace::Pixel, digits + ": ", white, none, 0.0, none, 0, false});
    b.font({"munroPinkBorder120", 30, FontFace::Pixel, digits + " x+-", white, pinkStrong, 2.5,
            plum, 2, false});
    // Tinted by the game in three colours, so the glyphs stay plain white.
    b.font({"munro_endGameTf", 20, FontFace::Pixel, ascii, white, none, 0.0, none, 0, false});
    // Dark, for it stands on the white panels.
    b.font({"munroSmall_missionsText", 22, FontFace::PixelSmall, ascii, plum, none, 0.0, none, 0,
            false});
    b.font({"munroSmall_popupText", 18, FontFace::PixelSmall, ascii, white, none, 0.0, none, 0,
            false});
    b.font({"8bitWonder_popupTitle", 17, FontFace::PixelSmall, ascii, white, none, 0.0, plum, 1,
            false});
    b.font({"colfaxBold_missions", 13, FontFace::BoldSans, "x" + digits + " +-", white, plum, 1.5,
            none, 0, false});
    b.font({"colfaxBold_missions1", 13, FontFace::BoldSans, "x" + digits + " +-",
            Color::hex(0xFFD54F), plum, 1.5, none, 0, false});

    // The sizes, other than the native one, that the game draws each font at, in points.
    b.cuts("munroSmall_pinkBorder", {10, 8});  // the home's captions
    b.cuts("munroSmall_popupText", {15});      // the message popup's text
    // The store cards' prices and levels at 16, in dots of whole pixels; their names at 14,
    // which the face's dots cannot make whole: the 20-point glyphs reduced.
    b.cuts("munro_endGameTf", {16});
    b.reducedCuts("munro_endGameTf", {14});
    // Two pixels a dot: the daily percentage stays above the bar under it, the missions'
    // longest line fits its row, a reward line its box.
    b.dotPixels("munroSmall_pinkBorder", 2);
    b.dotPixels("munroSmall_missionsText", 2);
    b.dotPixels("munroSmall_popupText", 2);
    // Blocky capitals three pixels a dot: the weight of a title.
    b.dotPixels("8bitWonder_popupTitle", 3);
    b.tabularDigits("colfaxBold_missions");
    b.tabularDigits("colfaxBold_missions1");
}

void addSounds(Builder& b) {
    b.effect("Retro Confirm Button", effects::confirmButton);
    b.effect("Classic Arcade - Rocket", effects::rocketLaunch);
    b.effect("8-Bit Explosion Strike", effects::explosionStrike);
    b.effect("Collect 1-1 cut", effects::collect);
    b.effect("Classic Arcade - Damage Taken", effects::damageTaken);
    b.effect("Pixel Art Alarm Sound mp3", effects::alarm);
    b.effect("Heartbeat cut", effects::heartbeat);
    b.effect("Retro Recharge 03", effects::recharge);
    b.effect("Cool Retro Jump", effects::jump);
    b.effect("Wind Swoosh 01 cut", effects::windSwoosh);
    b.effect("Retro Video Game Styled Punch 01", effects::punch);
    b.effect("Retro Slip Jump", effects::slipJump);
    b.effect("Retro Smash", effects::smash);
    b.effect("alertSound", effects::alert);
    b.effect("Coin_002", effects::coin);
    b.effect("Health Powerup", effects::powerUp);

    const char* const tracks[kMusicTrackCount] = {
        "Rosmelt",
        "01 Zintaro",
        "03 Hobvale (feat. Darvik Ploom)",
        "04 Selquine (feat. Orra Vint)",
        "05 Tamblewick (Tindral VIP)",
        "Quillfen - Ventro",
        "Quillfen - Crandle",
        "Quillfen - Mistrove (Original Mix)",
        "Quillfen ft. Yarrowbyne - Olvast (Original Mix)",
        "Quillfen x Peldrane - Grivets",
    };
    for (int i = 0; i < kMusicTrackCount; ++i) {
        b.music(tracks[i], i);
    }
}

Manifest build() {
    Manifest m;
    Builder b(m);
    addPictures(b);
    addFonts(b);
    addSounds(b);
    return m;
}

}  // namespace

const Manifest& manifest() {
    static const Manifest instance = build();
    return instance;
}

}  // namespace assetgen
