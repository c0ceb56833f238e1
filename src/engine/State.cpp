#include "State.h"

#include <algorithm>

#include "PhysicsObject.h"

namespace pf {

namespace {
/// Room made at once in the object lists and in each layer: a state's objects come and go
/// every second, and the lists then never grow in play.
constexpr std::size_t kObjectRoom = 256;
constexpr std::size_t kLayerRoom = 64;
}  // namespace

State::State(std::string stateName) : _stateName(std::move(stateName)) {
    _objects.reserve(kObjectRoom);
    _bodies.reserve(kObjectRoom);
    _updaters.reserve(kObjectRoom);
    _leaving.reserve(kLayerRoom);
}

State::~State() {
    // Bodies go before the world that owns them.
    _bodies.clear();
    _updaters.clear();
    for (auto& o : _objects) {
        if (o->_memberOf == this) {
            o->_memberOf = nullptr;
        }
        o->removedFrom(*this);
    }
    _objects.clear();
}

void State::update(double seconds) {
    // Objects leave only at the end of the frame, so the list does not shrink here; one
    // added during the loop may move the list, hence the index.
    // Only the objects with an update of their own are walked, in the order they joined.
    for (std::size_t i = 0; i < _updaters.size(); ++i) {
        SceneObject* o = _updaters[i];
        if (!o->killed()) {
            o->update(seconds);
        }
    }
}

void State::add(std::shared_ptr<SceneObject> object) {
    if (!object) {
        return;
    }
    object->revive();
    if (object->_memberOf == this) {
        return;
    }
    object->_memberOf = this;
    _objects.push_back(object);
    if (object->updatesEachFrame()) {
        _updaters.push_back(object.get());
    }
    if (object->view) {
        layer(object->group).addChild(object->view);
    }
    object->addedTo(*this);
    if (PhysicsObject* p = object->asPhysicsObject()) {
        _bodies.push_back(p);
    }
    object->placeView(camera.x());
}

void State::remove(SceneObject* object) {
    if (object != nullptr) {
        object->kill();
    }
}

SceneObject* State::objectByName(const std::string& n) const {
    for (const auto& o : _objects) {
        if (o->name == n && !o->killed()) {
            return o.get();
        }
    }
    return nullptr;
}

Physics& State::enablePhysics(float gravityY) {
    if (!_physics) {
        _physics = std::make_unique<Physics>(gravityY);
        _physics->setContactHandler([](std::uintptr_t a, std::uintptr_t b) {
            auto* pa = reinterpret_cast<PhysicsObject*>(a);
            auto* pb = reinterpret_cast<PhysicsObject*>(b);
            if (pa != nullptr && pb != nullptr) {
                pa->beginContact(*pb);
                pb->beginContact(*pa);
            }
        });
    } else {
        _physics->setGravity(0.0f, gravityY);
    }
    return *_physics;
}

Container& State::layer(int group) {
    if (!_world) {
        _world = std::make_shared<Container>();
        _world->name = "world";
        addChildAt(_world, 0);
    }
    auto it = _layers.find(group);
    if (it != _layers.end()) {
        return *it->second;
    }
    auto c = std::make_shared<Container>();
    c->name = "group" + std::to_string(group);
    c->reserveChildren(kLayerRoom);
    // Layers stay sorted by group.
    std::size_t index = 0;
    for (const auto& [g, l] : _layers) {
        if (g < group) {
            ++index;
        }
    }
    _world->addChildAt(c, index);
    _layers[group] = c;
    return *c;
}

void State::stepPhysics() {
    if (_physics) {
        _physics->step();
        for (PhysicsObject* p : _bodies) {
            p->syncFromBody();
        }
    }
}

void State::removeNow(const std::shared_ptr<SceneObject>& object) {
    object->removedFrom(*this);
    if (object->view) {
        object->view->removeFromParent();
    }
}

void State::endOfFrame() {
    // Every object in the list was alive after the last clean-up (objects join revived),
    // so without a kill since then there is nothing to look for. Kills made while objects
    // leave below are seen by the next clean-up.
    const std::uint64_t kills = SceneObject::kills();
    if (kills == _killsSeen) {
        return;
    }
    _killsSeen = kills;
    const auto first =
        std::find_if(_objects.begin(), _objects.end(), [](const auto& o) { return o->killed(); });
    if (first == _objects.end()) {
        return;
    }
    // The living keep their order, the leaving go in theirs; both lists are done before the
    // first object is told, since removal may run the game's code.
    // The body and update lists lose them in one pass each: no game code runs before the
    // first object is told, and the lists hold the killed objects of _objects only.
    std::vector<std::shared_ptr<SceneObject>> leaving = std::move(_leaving);
    leaving.clear();
    auto kept = first;
    for (auto it = first; it != _objects.end(); ++it) {
        if ((*it)->killed()) {
            if ((*it)->_memberOf == this) {
                (*it)->_memberOf = nullptr;
            }
            leaving.push_back(std::move(*it));
        } else {
            *kept++ = std::move(*it);
        }
    }
    _objects.erase(kept, _objects.end());
    std::erase_if(_bodies, [](const PhysicsObject* p) { return p->killed(); });
    std::erase_if(_updaters, [](const SceneObject* o) { return o->killed(); });
    for (const auto& o : leaving) {
        removeNow(o);
    }
    // The references go before the list is kept for the next clean-up (a removal may have
    // cleaned up again and left its own list there).
    leaving.clear();
    if (leaving.capacity() > _leaving.capacity()) {
        _leaving = std::move(leaving);
    }
}

void State::placeViews() {
    camera.update();
    const float cx = camera.x();
    for (const auto& o : _objects) {
        o->placeView(cx);
    }
}

}  // namespace pf
