#pragma once

namespace pf {

/// The four missions, in the order of their index (0-3) in Missions::LADDERS, their record
/// keys ("mission1Stage" for CollectOrbs) and their icons ("mission1").
enum class Mission {
    /// The orb value credited for each collected orb.
    CollectOrbs,
    /// Each revive bought with extra life hearts.
    BuyHearts,
    /// Each hit on the cancer cell in the end-of-run fight.
    AttackCell,
    /// Each launch of the hero by the first touch of a run.
    PlayGames,
};

}  // namespace pf
