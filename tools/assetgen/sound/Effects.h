#pragma once

#include "../Manifest.h"

/// The game's sound effects, synthesised: short, clean retro arcade sounds peaking at the
/// common effect level, -8 dBFS, with no click at either end. Each function is deterministic.
namespace assetgen::effects {

Pcm confirmButton();    ///< "Retro Confirm Button": short 8-bit confirm blip
Pcm rocketLaunch();     ///< "Classic Arcade - Rocket": launch whoosh with engine rumble, >= 3 s
Pcm explosionStrike();  ///< "8-Bit Explosion Strike": crunchy explosion
Pcm collect();          ///< "Collect 1-1 cut": bright collect chime, <= 0.25 s
Pcm damageTaken();      ///< "Classic Arcade - Damage Taken": hurt buzz
Pcm alarm();            ///< "Pixel Art Alarm Sound mp3": two or three siren beeps, ~1.2 s
Pcm heartbeat();   ///< "Heartbeat cut": one lub-dub, a deep body and a knock a phone can play, <=
                   ///< 0.5 s
Pcm recharge();    ///< "Retro Recharge 03": rising power-up sweep, ~1 s
Pcm jump();        ///< "Cool Retro Jump": upward boing
Pcm windSwoosh();  ///< "Wind Swoosh 01 cut": airy wind, loops seamlessly, 1-2 s
Pcm punch();       ///< "Retro Video Game Styled Punch 01": punch thump
Pcm slipJump();    ///< "Retro Slip Jump": slide swish
Pcm smash();       ///< "Retro Smash": smash burst
Pcm alert();       ///< "alertSound": attention jingle, ~0.4 s
Pcm coin();        ///< "Coin_002": coin ding
Pcm powerUp();     ///< "Health Powerup": cheerful power-up jingle, 0.6-1 s

}  // namespace assetgen::effects
