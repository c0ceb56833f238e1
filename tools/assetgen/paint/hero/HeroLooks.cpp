/*
 * Turns a skin id into the HeroLook that says how the duo is coloured and dressed. makeLooks
 * builds one list of id and look pairs, starting each look from bird() or the plain struct
 * defaults and overriding the fields that differ. findHeroLook builds that list on its first call,
 * keeps it for the rest of the run and searches it in order. Nothing is drawn here: painting code
 * such as drawNeck and drawProp reads the fields later, and some pieces use fixed colours, so a
 * colour set here does not reach every piece.
 */
#include "HeroLooks.h"

#include <string_view>
#include <utility>
#include <vector>

#include "HeroPen.h"

namespace assetgen::art::hero {

using namespace palette;

namespace {

// Body colour for looks where Maskovel plays a person. Each look that uses it also clears
// showMask, so the face is not covered by the domino mask.
constexpr Color kSkinTone = Color::hex(0xFFDDBF);

/// A look whose Trundi has this body, belly and wing (the wing colour also dresses the tail).
HeroLook bird(Color body, Color belly, Color wing) {
    // Starts from the struct defaults, so a field the caller leaves alone keeps them: orange beak,
    // white Maskovel, pinkStrong mask and gear, white trim, mask shown, arm resting.
    HeroLook l;
    l.trundi = body;
    l.belly = belly;
    l.wing = wing;
    return l;
}

// Ids must be unique: the lookup stops at the first match, so a second entry with the same id
// could not be reached.
std::vector<std::pair<std::string, HeroLook>> makeLooks() {
    std::vector<std::pair<std::string, HeroLook>> looks;
    // The list stores its own copy of the look, so each block below can fill a local `l` and let
    // it go at the closing brace.
    auto add = [&](std::string id, HeroLook look) { looks.emplace_back(std::move(id), look); };

    // The base skin is the struct defaults untouched, so editing a default in HeroLook changes
    // this skin and every look that does not override that field.
    add("normal", HeroLook{});

    {  // Awareness pink from head to tail, ribbon on the flank.
        HeroLook l = bird(Color::hex(0xF48FB1), Color::hex(0xFFE4EE), pinkLight);
        l.maskovel = pinkLight.mix(white, 0.35);
        l.mask = pinkDeep;
        l.beak = Color::hex(0xFF9E7A);
        l.gear = pinkStrong;
        l.hat = Hat::Bow;
        // A plain Scarf is painted in gear, so it comes out in the pinkStrong set above.
        l.neck = Neck::Scarf;
        l.emblem = Emblem::Ribbon;
        add("pink", l);
    }
    {  // Headsets for both, a controller in hand.
        HeroLook l = bird(Color::hex(0x4DD0E1), Color::hex(0xE0F7FA), Color::hex(0x9BE7F0));
        l.maskovel = Color::hex(0xC5B3F0);
        l.mask = Color::hex(0x37304A);
        l.gear = Color::hex(0x37304A);
        l.gearTrim = Color::hex(0x76FF03);
        l.hat = Hat::Headset;
        l.trundiTop = TrundiTop::Headphones;
        // The controller takes its shell from gear, lightened by 0.15, and one of its buttons from
        // gearTrim, so both colours above show up on it.
        l.prop = Prop::Controller;
        add("gamers", l);
    }
    {  // Tolvane: a knight on a white charger, sword up.
        HeroLook l = bird(Color::hex(0xF3F5F8), white, Color::hex(0xD3DBE6));
        l.maskovel = kSkinTone;
        l.showMask = false;
        l.gear = ink::silver;
        l.gearTrim = ink::red;
        l.hat = Hat::KnightHelm;
        l.prop = Prop::Sword;
        // The blade's tip is fixed near (40, 2) while its hilt follows the hand, so the pose sets
        // the sword's length: from kHandUp at (32.6, 13.2) it is much shorter than from kHandRest
        // at (31.2, 19.4).
        l.armRaised = true;
        l.emblem = Emblem::Heart;
        add("tolvane", l);
    }
    {  // Quorvel: a wizard with a starry hat and a wand.
        HeroLook l = bird(Color::hex(0x9575CD), Color::hex(0xE9DEFA), Color::hex(0xC3ABEC));
        l.mask = Color::hex(0x4527A0);
        l.gear = Color::hex(0x4527A0);
        l.gearTrim = ink::gold;
        l.hat = Hat::Wizard;
        // The wand has fixed ink colours and ignores gear and gearTrim; the gold trim above simply
        // matches its star.
        l.prop = Prop::StarWand;
        l.armRaised = true;
        add("quorvel", l);
    }
    {  // Plenxo: a space traveller on a starry night bird.
        HeroLook l = bird(Color::hex(0x3949AB), Color::hex(0xB7C2F2), Color::hex(0x7986CB));
        // The pattern colour is separate from the choice of pattern and defaults to white, so
        // yellow stars need both this line and the next.
        l.pattern = Color::hex(0xFFF59D);
        l.trundiPattern = Pattern::Stars;
        l.mask = Color::hex(0xFF8A3D);
        l.gear = Color::hex(0xECEFF1);
        l.gearTrim = Color::hex(0xFF8A3D);
        l.hat = Hat::SpaceBubble;
        l.back = Back::Jetpack;
        add("plenxo", l);
    }
    {  // Ruvendash: a racer, stripes and goggles.
        HeroLook l = bird(Color::hex(0xE53935), Color::hex(0xFFE0DC), Color::hex(0xFF8A80));
        l.pattern = white;
        l.trundiPattern = Pattern::Stripes;
        l.beak = Color::hex(0xFFC04D);
        l.mask = Color::hex(0x263238);
        l.gear = white;
        l.gearTrim = ink::red;
        l.hat = Hat::RacingHelm;
        l.trundiTop = TrundiTop::Goggles;
        l.emblem = Emblem::Bolt;
        add("ruvendash", l);
    }
    {  // Sopharin: a flower fairy.
        HeroLook l = bird(Color::hex(0x7FDBB6), Color::hex(0xE6FFF4), Color::hex(0xB7F0D6));
        // Partly transparent, so the green body tints the white spots.
        l.pattern = white.withAlpha(0.6);
        l.trundiPattern = Pattern::Spots;
        l.maskovel = Color::hex(0xFFE6F0);
        l.mask = pinkMid;
        l.gear = pinkMid;
        l.gearTrim = Color::hex(0xFFF176);
        l.hat = Hat::FlowerCrown;
        l.back = Back::FairyWings;
        add("sopharin", l);
    }
    {  // Dallowyn: a pirate on a macaw.
        HeroLook l = bird(Color::hex(0x1E88E5), Color::hex(0xFFE082), Color::hex(0xFFCA28));
        l.beak = Color::hex(0x4A4A4A).lighter(0.55);
        l.maskovel = kSkinTone;
        l.showMask = false;
        l.gear = Color::hex(0x33283D);
        l.gearTrim = ink::gold;
        l.hat = Hat::Tricorne;
        l.eyewear = Eyewear::EyePatch;
        // The bandana is painted in ink::red whatever the look says, so the dark gear does not
        // reach it.
        l.neck = Neck::Bandana;
        add("dallowyn", l);
    }
    {  // Felgrim: a bearded viking.
        HeroLook l = bird(Color::hex(0xFF8F3A), Color::hex(0xFFE7C9), Color::hex(0xFFC07A));
        l.beak = Color::hex(0xFFD54F);
        l.maskovel = kSkinTone;
        l.showMask = false;
        l.gear = ink::silver;
        l.gearTrim = Color::hex(0xFFF3DC);
        l.hair = Color::hex(0xD9662B);
        l.hat = Hat::Viking;
        l.whiskers = Whiskers::Beard;
        add("felgrim", l);
    }
    {  // Wendrix: a rock star with a guitar.
        HeroLook l = bird(Color::hex(0x4A3A6A), Color::hex(0xB9A8DC), Color::hex(0x7B68A6));
        l.mask = Color::hex(0x2B2140);
        l.hair = pinkStrong;
        // The guitar's body is filled with gear, so this red colours the instrument.
        l.gear = ink::red;
        l.gearTrim = ink::gold;
        l.hat = Hat::Mohawk;
        l.eyewear = Eyewear::StarShades;
        // The guitar sits at fixed coordinates and does not follow the hand, so raising the arm
        // would not move it.
        l.prop = Prop::Guitar;
        l.emblem = Emblem::Bolt;
        add("wendrix", l);
    }
    {  // Yarbo: a chef with a whisk.
        HeroLook l = bird(Color::hex(0xFFCC99), Color::hex(0xFFF6EC), Color::hex(0xFFE2C2));
        l.mask = Color::hex(0xFF7043);
        l.gear = white;
        // Matches the bandana and the whisk's handle, which are both fixed to ink::red and would
        // not follow a change made here.
        l.gearTrim = ink::red;
        l.hair = Color::hex(0x6D4C41);
        l.hat = Hat::Chef;
        l.neck = Neck::Bandana;
        l.prop = Prop::Whisk;
        l.armRaised = true;
        l.whiskers = Whiskers::Moustache;
        add("yarbo", l);
    }
    {  // Ombrik: a ninja with a flying red headband.
        HeroLook l = bird(Color::hex(0x546E7A), Color::hex(0xB0BEC5), Color::hex(0x78909C));
        l.maskovel = Color::hex(0x3C3650);
        l.mask = Color::hex(0x241F33);
        l.gear = ink::red;
        l.hat = Hat::NinjaBand;
        add("ombrik", l);
    }
    {  // Zorbu: a little green alien on a spotted orchid bird.
        HeroLook l = bird(Color::hex(0xD874D0), Color::hex(0xF6D8F3), Color::hex(0xEEA8E8));
        l.pattern = Color::hex(0xA84AA0);
        l.trundiPattern = Pattern::Spots;
        l.maskovel = Color::hex(0x8CE59A);
        l.showMask = false;
        // Repeats Maskovel's body colour, so the two have to be changed together to keep the
        // match.
        l.gear = Color::hex(0x8CE59A);
        l.gearTrim = Color::hex(0xFFEB3B);
        l.hat = Hat::Antennae;
        l.trundiTop = TrundiTop::Antenna;
        add("zorbu", l);
    }
    {  // Pirre Novak: a pilot, leather cap and long white scarf.
        HeroLook l = bird(Color::hex(0xA1887F), Color::hex(0xF3E5D8), Color::hex(0xC8B09E));
        l.maskovel = kSkinTone;
        l.showMask = false;
        l.gear = Color::hex(0x8D5A3B);
        l.gearTrim = white;
        l.hat = Hat::Aviator;
        // LongScarf is painted in gearTrim, where the plain Scarf uses gear. That lets the scarf
        // be white while gear stays brown.
        l.neck = Neck::LongScarf;
        // Ids are compared with case, so a caller has to use this exact camel-case spelling.
        add("pirreNovak", l);
    }
    {  // Nolquist: wrapped up for winter.
        HeroLook l = bird(Color::hex(0x81D4FA), white, Color::hex(0xC6ECFF));
        l.mask = Color::hex(0x1E88E5);
        l.gear = ink::red;
        l.gearTrim = white;
        l.hat = Hat::Beanie;
        // The plain scarf takes gear, so it is red here and the white trim does not affect it.
        l.neck = Neck::Scarf;
        l.pattern = white;
        l.trundiPattern = Pattern::Stars;
        add("nolquist", l);
    }
    {  // Zephrona: a caped hero, fist raised.
        HeroLook l = bird(Color::hex(0x26A69A), Color::hex(0xD2F4EF), Color::hex(0x7FD6CC));
        l.mask = Color::hex(0x283593);
        l.gear = ink::red;
        l.gearTrim = ink::gold;
        l.back = Back::Cape;
        l.emblem = Emblem::Star;
        // No prop is set, so drawProp paints nothing and the raised hand stays empty.
        l.armRaised = true;
        add("zephrona", l);
    }
    {  // Lindquor: a cowboy on a spotted pony-bird, lasso in hand.
        HeroLook l = bird(Color::hex(0xE3C29B), Color::hex(0xFFF3E3), Color::hex(0xF0D9BD));
        l.pattern = Color::hex(0x8D5A3B);
        l.trundiPattern = Pattern::Spots;
        l.maskovel = kSkinTone;
        l.showMask = false;
        l.gear = Color::hex(0x9C6B3F);
        l.gearTrim = Color::hex(0x5D3A22);
        l.hat = Hat::Cowboy;
        l.neck = Neck::Bandana;
        // The rope's colour is fixed inside lasso(), so neither brown above changes it.
        l.prop = Prop::Lasso;
        l.armRaised = true;
        add("lindquor", l);
    }
    {  // Tebrell: party time, confetti and a balloon.
        HeroLook l = bird(white, Color::hex(0xFFF6FA), Color::hex(0xFFE3F0));
        l.trundiPattern = Pattern::Confetti;
        l.mask = Color::hex(0xAB47BC);
        l.gear = Color::hex(0x29B6F6);
        l.gearTrim = Color::hex(0xFFEB3B);
        l.hat = Hat::Party;
        // The balloon is a fixed ink::red; the blue gear and yellow trim do not recolour it.
        l.prop = Prop::Balloon;
        add("tebrell", l);
    }
    {  // Orvello: royalty, crown, cape and sceptre.
        HeroLook l = bird(Color::hex(0x7B1FA2), Color::hex(0xE1BEE7), Color::hex(0xBA68C8));
        l.beak = ink::gold;
        l.mask = ink::gold;
        l.gear = Color::hex(0xC62828);
        l.gearTrim = white;
        l.hat = Hat::Crown;
        l.back = Back::Cape;
        // The sceptre's shaft and tip are fixed to ink::gold, which the beak and mask above pick
        // up; its ball is a fixed pinkStrong.
        l.prop = Prop::Scepter;
        l.armRaised = true;
        add("orvello", l);
    }
    {  // Mr. Crumbolt: a gentleman in tweed.
        HeroLook l = bird(Color::hex(0x9AA5B1), Color::hex(0xE7EBEF), Color::hex(0xC3CBD4));
        l.pattern = Color::hex(0x6B7785);
        l.trundiPattern = Pattern::Checks;
        l.maskovel = kSkinTone;
        l.showMask = false;
        l.gear = Color::hex(0x2E2436);
        l.gearTrim = pinkStrong;
        l.hair = Color::hex(0x6D4C41);
        l.hat = Hat::TopHat;
        l.eyewear = Eyewear::Monocle;
        // The bow tie is built from gearTrim and two darker steps of it, so it turns out pink
        // while gear stays dark.
        l.neck = Neck::BowTie;
        l.whiskers = Whiskers::Moustache;
        add("crumbolt", l);
    }
    {  // Ulver Hame: a wolf hood on a forest bird.
        HeroLook l = bird(Color::hex(0x7A5A45), Color::hex(0xE8D5C4), Color::hex(0xA9876E));
        l.maskovel = kSkinTone;
        l.showMask = false;
        l.gear = Color::hex(0x8A94A6);
        l.gearTrim = Color::hex(0xEDEFF3);
        l.hat = Hat::WolfHood;
        l.whiskers = Whiskers::Fangs;
        l.trundiTop = TrundiTop::Ears;
        add("ulverHame", l);
    }
    {  // Dravenkoll: a little dragon rider.
        HeroLook l = bird(Color::hex(0x2E9E5B), Color::hex(0xC8F2B0), Color::hex(0x6FD08C));
        l.pattern = Color::hex(0x1F7A45);
        l.trundiPattern = Pattern::Scales;
        l.beak = Color::hex(0xFFB300);
        l.mask = Color::hex(0xFF6D00);
        l.gear = Color::hex(0xFF6D00);
        l.trundiTop = TrundiTop::Horns;
        // Painted in gear, which holds the same orange as the mask, so scarf and mask match.
        l.neck = Neck::Scarf;
        add("dravenkoll", l);
    }
    {  // Hesperund: a sunset angel.
        HeroLook l = bird(Color::hex(0xFFAB91), Color::hex(0xFFF0E6), Color::hex(0xFFD3C2));
        l.mask = Color::hex(0xFFB300);
        l.hat = Hat::Halo;
        l.back = Back::AngelWings;
        add("hesperund", l);
    }
    {  // Ketterbane: a robot on a riveted tin bird.
        HeroLook l = bird(Color::hex(0xB0BEC5), Color::hex(0xE3E9EC), Color::hex(0xCFD8DC));
        l.pattern = Color::hex(0x78909C);
        l.trundiPattern = Pattern::Rivets;
        l.beak = Color::hex(0xFFB300);
        l.maskovel = Color::hex(0xDDE3E8);
        l.showMask = false;
        l.gear = Color::hex(0x90A4AE);
        l.gearTrim = ink::red;
        l.hat = Hat::RobotDome;
        l.eyewear = Eyewear::Visor;
        l.trundiTop = TrundiTop::Antenna;
        add("ketterbane", l);
    }
    {  // Wobrinth: a bumblebee pair.
        HeroLook l = bird(Color::hex(0xFFC928), Color::hex(0xFFF1B8), Color::hex(0xFFE082));
        l.pattern = Color::hex(0x3A2E3A);
        l.trundiPattern = Pattern::Stripes;
        l.mask = Color::hex(0x3A2E3A);
        l.gear = Color::hex(0x3A2E3A);
        // Trim equals gear on purpose of a single dark tone: a piece that reads either field gets
        // the same colour, and the default white cannot show through.
        l.gearTrim = Color::hex(0x3A2E3A);
        l.hat = Hat::Antennae;
        l.back = Back::BeeWings;
        l.trundiTop = TrundiTop::BeeFeelers;
        add("wobrinth", l);
    }
    return looks;
}

}  // namespace

const HeroLook* findHeroLook(const std::string& id) {
    // Built once, on the first call, and C++ makes that initialisation thread-safe. The vector is
    // const and lives until the program ends, so the pointers handed out stay valid and callers
    // must not delete them.
    static const std::vector<std::pair<std::string, HeroLook>> looks = makeLooks();
    constexpr std::string_view kPrefix = "character_";
    std::string_view key = id;
    // substr stops at the end of a short id, so "pink" is compared whole, fails to match the
    // prefix and passes through unchanged, while "character_pink" becomes "pink".
    if (key.substr(0, kPrefix.size()) == kPrefix) {
        // One prefix is removed, not several: "character_character_pink" becomes "character_pink"
        // and finds nothing. The bare prefix leaves an empty key, which matches no entry either.
        key.remove_prefix(kPrefix.size());
    }
    for (const auto& [name, look] : looks) {
        if (name == key) {
            // Points into the static list, not at a copy; `look` is a reference to the stored
            // element.
            return &look;
        }
    }
    return nullptr;
}

}  // namespace assetgen::art::hero
