#pragma once

#include "../../Canvas.h"

/// The home screen's smooth (non-pixel) buttons: a kit button body with an icon on its face.
/// `down` paints the pressed twin.
namespace assetgen::art::home {

enum class Trophy {
    Distance,  ///< the distance leaderboard: a trophy with a chequered flag
    Fight,     ///< the fight leaderboard: a trophy with a boxing glove and a beaten cell
};

void paintTrophyButton(Canvas& c, Trophy which, bool down);
/// A shopping cart full of orbs.
void paintStoreButton(Canvas& c, bool down);
/// A clipboard with a ticked list.
void paintMissionsButton(Canvas& c, bool down);
/// A speaker with sound waves, or crossed out when `on` is false.
void paintSoundButton(Canvas& c, bool on, bool down);
/// The round settings button beside the sound switch: a white cog on the pink body.
void paintSettingsButton(Canvas& c, bool down);
/// A white X that quits the app.
void paintCloseButton(Canvas& c, bool down);

}  // namespace assetgen::art::home
