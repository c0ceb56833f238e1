#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ObjectPool.h"
#include "run/FormationPlan.h"
#include "run/RocketSalvos.h"
#include "run/RunTheme.h"

namespace pf {

class Boob;
class Cancer;
class Floor;
class GroundCancer;
class Random;
class RunTimers;
class State;

/// What the formations of a run have put in the world: the orbs, cells and acid from their
/// pools, and the rocket salvos. Chooses the next formation once the last one is near
/// (Formations computes where its objects go), places it, removes what the view has left
/// behind and clears the hazards and orbs after a hit. Positions are in run units; R and L
/// are the view's right and left edges.
class PlacedFormations {
  public:
    /// `run` holds the objects; `theme` gives the acid; `sequence` runs the fades;
    /// `floor` is the strip the acid stands on. All outlive the formations.
    PlacedFormations(State& run, const RunTheme& theme, RunTimers& sequence, const Floor& floor);
    ~PlacedFormations();

    /// The band of heights the formations use, in run units.
    void setBand(std::int32_t minY, std::int32_t maxY);
    /// Empties the world of every formation and makes fresh pools, for a new run that starts
    /// at `heroSpeed`.
    void resetForNewRun(std::int32_t heroSpeed);
    /// Frame 30 of the cycle: a new formation beyond `R` once the last one is within 700 of
    /// it, unless held: cells seven times in ten, orbs three in twenty, rockets otherwise.
    void checkToAdd(double R, std::int32_t heroSpeed);
    /// Places the objects of a built formation and moves the next formation's x on: orbs from
    /// the orb pool with a fresh picture and their bobbing, cells with the plan's animation,
    /// acid with the theme's.
    void place(const FormationPlan& plan);
    /// Puts a salvo of one to three rockets on free lanes beyond `R`.
    void addRockets(double R, std::int32_t heroSpeed);
    /// Frames 10 and 20 of the cycle: the orbs, and the cells, acid and rockets, left of `L`.
    void removePastBoobs(float L);
    void removePastHazards(float L);
    /// An orb's disappear animation has ended: it leaves the live orbs for its pool.
    void boobGone(Boob& boob);
    /// After a hit: every hazard left of `limit` fades away over `fadeSeconds`, then goes.
    void clearHazards(double limit, double fadeSeconds);
    /// On the way to the fight: every orb left of `limit` fades out and is set aside.
    void clearBoobs(double limit);
    /// The run goes: no orb reports to it any more, nothing moves.
    void detach();

    /// While held, checkToAdd places nothing: for long scripted flights (soak tests,
    /// benchmarks) that are about the flight itself. A new run keeps the setting.
    void hold(bool held) { _held = held; }
    [[nodiscard]] std::int32_t nextFormationX() const { return _nextFormationX; }
    [[nodiscard]] RocketSalvos& salvos() { return _salvos; }
    [[nodiscard]] const RocketSalvos& salvos() const { return _salvos; }
    /// Objects the pools have made so far, of every kind: it grows only while they fill.
    [[nodiscard]] std::size_t pooledObjects() const;

    /// Adds "boobs", "cancers", "groundCancers" ([x, y] each), "rockets", "boobBand" [minY, maxY],
    /// "_nextFormationX", "lastFormation" {kind, number} and "pools" {boobs, cancers,
    /// groundCancers, rockets}.
    void dump(nlohmann::json& out) const;

  private:
    void makeBoobPool();
    void makeHazardPools(std::int32_t heroSpeed);
    void releaseHazards();
    [[nodiscard]] float acidY(Random& random) const;

    State& _run;
    const RunTheme& _theme;
    RunTimers& _sequence;
    const Floor& _floor;
    RocketSalvos _salvos;
    std::int32_t _minY = 0;
    std::int32_t _maxY = 320;
    std::int32_t _nextFormationX = 0;
    /// The formation being placed, built here so that its list keeps its room.
    FormationPlan _plan;
    std::string _lastFormationFamily;
    int _lastFormationNumber = 0;
    bool _held = false;
    std::unique_ptr<ObjectPool<Boob>> _boobPool;
    std::vector<std::shared_ptr<Boob>> _boobs;
    std::vector<std::shared_ptr<Boob>> _fadedBoobs;  ///< cleared before the fight, invisible
    std::unique_ptr<ObjectPool<Cancer>> _cancerPool;
    std::vector<std::shared_ptr<Cancer>> _cancers;
    std::unique_ptr<ObjectPool<GroundCancer>> _groundCancerPool;
    std::vector<std::shared_ptr<GroundCancer>> _groundCancers;
};

}  // namespace pf
