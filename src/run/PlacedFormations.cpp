/*
 * Places formations of orbs, cells, acid and rockets ahead of the view and takes them back once
 * they are behind it. resetForNewRun() has to come first, since it makes the pools that place()
 * draws from without a check. After that checkToAdd() adds at most one formation per call, and
 * `_nextFormationX` carries the place for the next from one to another. Objects go from a pool
 * into a live list and the run, and leave through the removePast methods, boobGone() or a fade.
 * The live lists are kept in the order of placing, which the removal scans rely on.
 */
#include "PlacedFormations.h"

#include <algorithm>
#include <functional>

#include "engine/AssetRegistry.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/MovieClip.h"
#include "engine/State.h"
#include "engine/TweenProps.h"
#include "run/Formations.h"
#include "run/RunTimers.h"
#include "run/items/Boob.h"
#include "run/items/Cancer.h"
#include "run/items/Floor.h"
#include "run/items/GroundCancer.h"
#include "run/items/MovingSprite.h"
#include "run/items/RocketCancer.h"

namespace pf {

namespace {

// Number 5 fills two of the six slots, so an even draw over the table picks it twice as often as
// any other.
constexpr int kCancerFormations[6] = {1, 2, 3, 4, 5, 5};
constexpr const char* kBoobPicture = "blue tit bigger";
/// Orbs, cells or acid placed at once, with room to spare: a formation ahead of the view
/// and the ones still in it.
constexpr std::size_t kListRoom = 64;

// Does nothing for a view that is a still picture or null, as the cast then gives null.
void stopAnimation(const std::shared_ptr<DisplayObject>& view) {
    if (auto* clip = dynamic_cast<MovieClip*>(view.get())) {
        clip->pause();
    }
}

/// The looping clip of a pooled cell or acid: its last one started again as a new clip would
/// be (a faded one comes back shown, a stopped one plays), or a new clip the first time.
std::shared_ptr<MovieClip> clipFor(const std::shared_ptr<DisplayObject>& view,
                                   const std::vector<const Frame*>& frames, double fps) {
    std::shared_ptr<MovieClip> clip = std::dynamic_pointer_cast<MovieClip>(view);
    if (clip) {
        clip->restart(frames, fps);
    } else {
        clip = std::make_shared<MovieClip>(frames, fps);
    }
    clip->loop = true;
    clip->play();
    return clip;
}

}  // namespace

PlacedFormations::PlacedFormations(State& run, const RunTheme& theme, RunTimers& sequence,
                                   const Floor& floor)
    : _run(run), _theme(theme), _sequence(sequence), _floor(floor), _salvos(run, sequence) {}

PlacedFormations::~PlacedFormations() = default;

// Takes effect with the next formation planned; objects already placed stay where they are.
void PlacedFormations::setBand(std::int32_t minY, std::int32_t maxY) {
    _minY = minY;
    _maxY = maxY;
}

void PlacedFormations::makeBoobPool() {
    _boobPool = std::make_unique<ObjectPool<Boob>>(
        [this] {
            auto img = std::make_shared<Image>(&_run.engine().assets().frame(kBoobPicture));
            img->touchable = false;
            auto orb = std::make_shared<Boob>("boob", static_cast<float>(Formations::BOOB_SIZE),
                                              std::move(img));
            // Set once when the orb is made and kept through its reuse. It captures `this`, which
            // is why detach() clears it on the orbs still in the lists.
            orb->onDisposed = [this](Boob& b) { boobGone(b); };
            orb->prepareDisposeAnim(_run.engine().assets().animation(Boob::DISPOSE_ANIMATION));
            return orb;
        },
        10);
    _boobs.reserve(kListRoom);
}

void PlacedFormations::makeHazardPools(std::int32_t heroSpeed) {
    // Each object comes with its clip, so that its first flight builds none; placing it
    // starts the clip again with the formation's own frames (the cells' animations are all
    // as long). Every animation a formation may ask for is looked up once here.
    AssetRegistry& a = _run.engine().assets();
    for (const char* cells : Formations::CELL_ANIMATIONS) {
        (void)a.animation(cells);
    }
    _cancerPool = std::make_unique<ObjectPool<Cancer>>(
        [&a] {
            auto c = std::make_shared<Cancer>();
            c->setPicture(
                std::make_shared<MovieClip>(a.animation(Formations::CELL_ANIMATIONS[0]), 3.0));
            return c;
        },
        10);
    _groundCancerPool = std::make_unique<ObjectPool<GroundCancer>>(
        [this, &a] {
            auto g = std::make_shared<GroundCancer>(
                _theme.acidWidth, _theme.acidHeight,
                _theme.acidHovers ? GroundCancer::HOVERING_GROUP : GroundCancer::STANDING_GROUP);
            g->setPicture(
                std::make_shared<MovieClip>(a.animation(_theme.acidAnimation), _theme.acidFps));
            return g;
        },
        static_cast<std::size_t>(std::max(1, _theme.acidPoolSize)));
    _salvos.makePool(heroSpeed);
    // Room for the most the view ever holds at once, so that the lists never grow in flight.
    _cancers.reserve(kListRoom);
    _groundCancers.reserve(kListRoom);
}

// Kills the live hazards without handing them back to the cell and acid pools: resetForNewRun()
// replaces those pools straight afterwards.
void PlacedFormations::releaseHazards() {
    for (const auto& c : _cancers) {
        c->kill();
    }
    _cancers.clear();
    for (const auto& g : _groundCancers) {
        g->kill();
    }
    _groundCancers.clear();
    _salvos.releaseAll();
}

// The live lists are emptied before the pools are replaced, so that no object still listed from
// the last run is later released into a pool that did not make it. Orbs faded by clearBoobs() are
// let go here too, having waited in `_fadedBoobs`.
void PlacedFormations::resetForNewRun(std::int32_t heroSpeed) {
    for (const auto& orb : _boobs) {
        orb->setVelocity({});
        if (_boobPool) {
            _boobPool->release(orb);
        }
        orb->kill();
    }
    _boobs.clear();
    for (const auto& orb : _fadedBoobs) {
        orb->kill();
    }
    _fadedBoobs.clear();
    makeBoobPool();
    releaseHazards();
    makeHazardPools(heroSpeed);
    _lastFormationFamily.clear();
    _lastFormationNumber = 0;
    // Zero lies behind the 700-unit window of any view with R of at least -700, so the first check
    // of the run may place at once.
    _nextFormationX = 0;
}

float PlacedFormations::acidY(Random& random) const {
    return _theme.acidY(_floor.y, _floor.height(), random);
}

// Acts once the next formation's place is within 700 of the right edge: with R = 1000, a place of
// 1700 passes and 1701 does not. One draw then picks the kind, with cells below 0.7, orbs from
// there to 0.85 and rockets above.
void PlacedFormations::checkToAdd(double R, std::int32_t heroSpeed) {
    if (_held || _nextFormationX > R + 700.0) {
        return;
    }
    Random& r = _run.engine().random();
    const double c = r.next();
    Formations formations(
        r, _minY, _maxY, [this](Random& random) { return acidY(random); }, &_plan);
    if (c < 0.7) {
        // Holds back more cells while the last one placed is over 500 beyond the edge, at 1600 for
        // R = 1000. `_nextFormationX` is left as it was, so the next call draws a kind again and
        // may bring orbs or rockets instead. Orbs have the same guard below.
        if (!_cancers.empty() && _cancers.back()->x > R + 500.0) {
            return;
        }
        place(formations.cancerFormation(kCancerFormations[r.rangeInt(0, 5)], R, _nextFormationX));
    } else if (c < 0.85) {
        if (!_boobs.empty() && _boobs.back()->x > R + 500.0) {
            return;
        }
        place(formations.boobFormation(r.rangeInt(0, 5) + 1, R, _nextFormationX));
    } else {
        addRockets(R, heroSpeed);
    }
}

// Turns a plan into live objects. Pooled objects keep the state of their last flight, so picture,
// position and, for orbs, velocity and the collected flag are set before the object joins the run.
// The plan's end is stored last, as the place for the next formation.
void PlacedFormations::place(const FormationPlan& plan) {
    AssetRegistry& a = _run.engine().assets();
    _nextFormationX = plan.start;
    for (const FormationObject& o : plan.objects) {
        switch (o.kind) {
            case FormationObject::Kind::Boob: {
                auto b = _boobPool->get();
                b->collected = false;
                b->showPicture(&a.frame(kBoobPicture));
                b->setPosition({o.x, o.y});
                b->setVelocity({});
                _run.add(b);
                _boobs.push_back(b);
                // Started after the position is set, so that the bobbing belongs to the new place
                // and not to the orb's last one.
                if (o.bobs) {
                    b->move(o.bobDelay, o.bobY, o.bobX);
                }
                break;
            }
            case FormationObject::Kind::Cancer: {
                auto c = _cancerPool->get();
                c->setPicture(clipFor(c->view, a.animation(plan.cellAnimation), 3.0));
                c->setPosition({o.x, o.y});
                _run.add(c);
                _cancers.push_back(c);
                break;
            }
            case FormationObject::Kind::Acid: {
                auto g = _groundCancerPool->get();
                auto clip = clipFor(g->view, a.animation(_theme.acidAnimation), _theme.acidFps);
                // Standing acid is drawn 73 units up from its body, so that the pool at the
                // bottom of its picture lies on the body and the vapour rises above it;
                // hovering acid is centred on its body.
                const float lift = _theme.acidHovers ? 0.0f : 73.0f;
                g->setPicture(clip);
                g->anchor = Point{0.0f, lift};
                g->setPosition({o.x, o.y});
                _run.add(g);
                _groundCancers.push_back(g);
                break;
            }
        }
    }
    _nextFormationX = plan.nextFormationX;
    _lastFormationFamily = plan.family;
    _lastFormationNumber = plan.number;
}

// The salvo takes the current place and returns the next one, as a plan does for the other kinds.
// The number recorded is how many rockets were placed.
void PlacedFormations::addRockets(double R, std::int32_t heroSpeed) {
    const RocketSalvos::Placed placed = _salvos.add(R, heroSpeed, _nextFormationX);
    _nextFormationX = placed.nextFormationX;
    _lastFormationFamily = "rocket";
    _lastFormationNumber = placed.count;
}

// Scans from the front and stops at the first orb still in view, so one that has passed behind it
// waits for a later call. Half the size is added because x is the orb's centre: with a size of 20
// and L = 1000, an orb goes once x is below 990. The passed ones are erased together at the end,
// which shifts the list once.
void PlacedFormations::removePastBoobs(float L) {
    std::size_t passed = 0;
    while (passed < _boobs.size() &&
           _boobs[passed]->x + static_cast<float>(Formations::BOOB_SIZE) / 2.0f < L) {
        const auto& b = _boobs[passed];
        // A bob still running would go on moving the orb after it is back in the pool.
        b->stopTween();
        _boobPool->release(b);
        b->kill();
        ++passed;
    }
    _boobs.erase(_boobs.begin(), _boobs.begin() + static_cast<std::ptrdiff_t>(passed));
}

void PlacedFormations::removePastHazards(float L) {
    std::size_t passed = 0;
    while (passed < _cancers.size() &&
           _cancers[passed]->x + static_cast<float>(Formations::CANCER_SIZE) < L) {
        _cancerPool->release(_cancers[passed]);
        _cancers[passed]->kill();
        ++passed;
    }
    _cancers.erase(_cancers.begin(), _cancers.begin() + static_cast<std::ptrdiff_t>(passed));
    passed = 0;
    // Acid goes later than its width alone would ask, by 50 units. At a width of 100 and L = 1000
    // it leaves once x is below 850.
    while (passed < _groundCancers.size() &&
           _groundCancers[passed]->x + _groundCancers[passed]->width() + 50.0f < L) {
        _groundCancerPool->release(_groundCancers[passed]);
        _groundCancers[passed]->kill();
        ++passed;
    }
    _groundCancers.erase(_groundCancers.begin(),
                         _groundCancers.begin() + static_cast<std::ptrdiff_t>(passed));
    _salvos.removePassed(L);
}

// Called when an orb's disappear animation is over. An orb no longer in the live list, such as one
// moved to `_fadedBoobs`, is left alone. The list entry keeps the orb alive through release and
// kill, so it is erased last; `boob` should not be used after that.
void PlacedFormations::boobGone(Boob& boob) {
    const auto it = std::find_if(_boobs.begin(), _boobs.end(),
                                 [&boob](const auto& b) { return b.get() == &boob; });
    if (it == _boobs.end()) {
        return;
    }
    if (_boobPool) {
        _boobPool->release(*it);
    }
    (*it)->kill();
    _boobs.erase(it);
}

// Fades out the hazards left of `limit` and leaves the others flying. An object leaves its list as
// the fade starts, so from then on removePastHazards() and dump() pass over it, and the callback's
// shared pointer keeps it and its view alive. It goes back to its pool when the fade ends, which
// stops a new formation from taking it half faded.
void PlacedFormations::clearHazards(double limit, double fadeSeconds) {
    auto fadeAway = [this, fadeSeconds](const std::shared_ptr<SceneObject>& o,
                                        std::function<void()> release) {
        DisplayObject* v = o->view.get();
        _sequence.tweenTo(v, {alphaTo(v, 0.0)}, fadeSeconds, Ease::Linear,
                          [o, release = std::move(release)] {
                              stopAnimation(o->view);
                              if (release) {
                                  release();
                              }
                              o->kill();
                          });
    };
    // In order and in place, so that the lists keep their room; a faded object goes back
    // to its pool (the pool is looked up when the fade ends: a new run may have made another).
    auto fadeBefore = [&](auto& list, auto& pool) {
        // The test also starts the fade, which works because erase_if calls it once for each
        // element. The callback copies the pointer, since the list slot is reused as later
        // elements move up.
        std::erase_if(list, [&](const auto& o) {
            if (o->x >= limit) {
                return false;
            }
            fadeAway(o, [&pool, o] {
                if (pool) {
                    pool->release(o);
                }
            });
            return true;
        });
    };
    fadeBefore(_cancers, _cancerPool);
    fadeBefore(_groundCancers, _groundCancerPool);
    // Rockets share the same fade but are let go in the way `_salvos` chooses, through the
    // `release` it passes.
    _salvos.clear(fadeAway);
}

// Orbs left of `limit` fade for 0.35 s and go on bobbing until the fade ends. Unlike hazards they
// do not return to their pool: they wait in `_fadedBoobs`, where detach() can still reach them,
// until the next run starts.
void PlacedFormations::clearBoobs(double limit) {
    std::erase_if(_boobs, [this, limit](const std::shared_ptr<Boob>& b) {
        if (b->x >= limit) {
            return false;
        }
        DisplayObject* v = b->view.get();
        _sequence.tweenTo(v, {alphaTo(v, 0.0)}, 0.35, Ease::Linear, [b] { b->stopTween(); });
        _fadedBoobs.push_back(b);
        return true;
    });
}

// Cuts the orbs' ties to this object, so that an orb held elsewhere cannot call boobGone() through
// a dead `this`.
void PlacedFormations::detach() {
    for (const auto* list : {&_boobs, &_fadedBoobs}) {
        for (const auto& o : *list) {
            o->stopTween();
            o->onDisposed = nullptr;
        }
    }
}

// Before the first resetForNewRun() the orb, cell and acid pools do not exist and count as 0.
std::size_t PlacedFormations::pooledObjects() const {
    return (_boobPool ? _boobPool->size() : 0) + (_cancerPool ? _cancerPool->size() : 0) +
           (_groundCancerPool ? _groundCancerPool->size() : 0) + _salvos.poolSize();
}

void PlacedFormations::dump(nlohmann::json& out) const {
    auto at = [](const auto& list) {
        nlohmann::json a = nlohmann::json::array();
        for (const auto& o : list) {
            a.push_back({o->x, o->y});
        }
        return a;
    };
    // Lists the live objects; orbs and hazards that are fading have left these lists and do not
    // appear.
    out["boobs"] = at(_boobs);
    out["cancers"] = at(_cancers);
    out["groundCancers"] = at(_groundCancers);
    nlohmann::json rockets = nlohmann::json::array();
    for (const RocketRecord& r : _salvos.records()) {
        rockets.push_back({{"x", r.rocket->x},
                           {"y", r.rocket->y},
                           {"step", static_cast<int>(r.step)},
                           {"vx", r.rocket->velocity().x},
                           {"lineX", r.line->x},
                           {"lineY", r.line->y},
                           {"lineAlpha", r.line->view->alpha},
                           {"rocketWarnDistance", r.rocketWarnDistance}});
    }
    out["rockets"] = rockets;
    out["boobBand"] = {_minY, _maxY};
    out["_nextFormationX"] = _nextFormationX;
    out["lastFormation"] = {{"kind", _lastFormationFamily}, {"number", _lastFormationNumber}};
    out["pools"] = {{"boobs", _boobPool ? _boobPool->size() : 0},
                    {"cancers", _cancerPool ? _cancerPool->size() : 0},
                    {"groundCancers", _groundCancerPool ? _groundCancerPool->size() : 0},
                    {"rockets", _salvos.poolSize()}};
}

}  // namespace pf
