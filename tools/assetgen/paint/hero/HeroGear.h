#pragma once

/// The pieces a hero skin may put on the shared duo. Maskovel is the small masked rider,
/// Trundi the round bird carrying it; every piece keeps the duo's silhouette.
namespace assetgen::art::hero {

/// On Maskovel's head.
enum class Hat {
    None,
    Bow,          ///< awareness bow on a headband
    Headset,      ///< gaming headset with a microphone
    KnightHelm,   ///< steel helmet with a plume
    Wizard,       ///< tall pointed hat with stars
    SpaceBubble,  ///< astronaut glass dome
    RacingHelm,   ///< racing helmet with a stripe
    FlowerCrown,  ///< ring of flowers
    Tricorne,     ///< pirate hat
    Viking,       ///< horned helmet
    Mohawk,       ///< spiky rock-star hair
    Chef,         ///< puffy toque
    NinjaBand,    ///< headband with flying tails
    Antennae,     ///< two bobbles on stalks
    Aviator,      ///< leather flying cap
    Beanie,       ///< knitted hat with a pompom
    Cowboy,       ///< wide-brimmed hat
    Party,        ///< striped cone
    Crown,        ///< gold crown with gems
    TopHat,       ///< tall black hat with a band
    WolfHood,     ///< hood with pointed ears
    Halo,         ///< floating gold ring
    RobotDome,    ///< metal dome with a bulb antenna
};

/// Worn over Maskovel's eyes, on top of the mask.
enum class Eyewear { None, StarShades, EyePatch, Monocle, Visor };

/// Around Maskovel's neck, flying back over Trundi.
enum class Neck { None, Scarf, LongScarf, BowTie, Bandana };

/// Behind the duo.
enum class Back { None, Cape, Jetpack, FairyWings, AngelWings, BeeWings };

/// Held in Maskovel's hand.
enum class Prop {
    None,
    Controller,
    StarWand,
    Sword,
    Balloon,
    Whisk,
    Scepter,
    Guitar,
    Lasso,
};

/// On Trundi's head.
enum class TrundiTop { Tuft, Headphones, Goggles, Horns, Antenna, BeeFeelers, Ears };

/// Across Trundi's body (clipped to it).
enum class Pattern { None, Stripes, Spots, Stars, Scales, Rivets, Checks, Confetti };

/// A badge on Trundi's flank.
enum class Emblem { None, Ribbon, Star, Bolt, Heart };

/// Face extras under Maskovel's mask.
enum class Whiskers { None, Moustache, Beard, Fangs };

}  // namespace assetgen::art::hero
