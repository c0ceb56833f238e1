#include "State.h"

#include <algorithm>

#include "PhysicsObject.h"

namespace pf {

State::~State() {
    // Bodies go before the world that owns them.
    bodies_.clear();
    updaters_.clear();
    for (auto& o : objects_) {
        o->removedFrom(*this);
    }
    objects_.clear();
}

void State::update(double seconds) {
    // Objects leave only at the end of the frame, so the list does not shrink here; one
    // added during the loop may move the list, hence the index.
    // Only the objects with an update of their own are walked, in the order they joined.
    for (std::size_t i = 0; i < updaters_.size(); ++i) {
        SceneObject* o = updaters_[i];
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
    if (std::find(objects_.begin(), objects_.end(), object) != objects_.end()) {
        return;
    }
    objects_.push_back(object);
    if (object->updatesEachFrame()) {
        updaters_.push_back(object.get());
    }
    if (object->view) {
        layer(object->group).addChild(object->view);
    }
    object->addedTo(*this);
    if (PhysicsObject* p = object->asPhysicsObject()) {
        bodies_.push_back(p);
    }
    object->placeView(camera.x());
}

void State::remove(SceneObject* object) {
    if (object != nullptr) {
        object->kill();
    }
}

SceneObject* State::objectByName(const std::string& n) const {
    for (const auto& o : objects_) {
        if (o->name == n && !o->killed()) {
            return o.get();
        }
    }
    return nullptr;
}

Physics& State::enablePhysics(float gravityY) {
    if (!physics_) {
        physics_ = std::make_unique<Physics>(gravityY);
        physics_->setContactHandler([](std::uintptr_t a, std::uintptr_t b) {
            auto* pa = reinterpret_cast<PhysicsObject*>(a);
            auto* pb = reinterpret_cast<PhysicsObject*>(b);
            if (pa != nullptr && pb != nullptr) {
                pa->beginContact(*pb);
                pb->beginContact(*pa);
            }
        });
    } else {
        physics_->setGravity(0.0f, gravityY);
    }
    return *physics_;
}

Container& State::layer(int group) {
    if (!world_) {
        world_ = std::make_shared<Container>();
        world_->name = "world";
        addChildAt(world_, 0);
    }
    auto it = layers_.find(group);
    if (it != layers_.end()) {
        return *it->second;
    }
    auto c = std::make_shared<Container>();
    c->name = "group" + std::to_string(group);
    // Layers stay sorted by group.
    std::size_t index = 0;
    for (const auto& [g, l] : layers_) {
        if (g < group) {
            ++index;
        }
    }
    world_->addChildAt(c, index);
    layers_[group] = c;
    return *c;
}

void State::stepPhysics() {
    if (physics_) {
        physics_->step();
        for (PhysicsObject* p : bodies_) {
            p->syncFromBody();
        }
    }
}

void State::removeNow(const std::shared_ptr<SceneObject>& object) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), object.get()), bodies_.end());
    if (object->updatesEachFrame()) {
        updaters_.erase(std::remove(updaters_.begin(), updaters_.end(), object.get()),
                        updaters_.end());
    }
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
    if (kills == killsSeen_) {
        return;
    }
    killsSeen_ = kills;
    const auto first =
        std::find_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->killed(); });
    if (first == objects_.end()) {
        return;
    }
    // The living keep their order, the leaving go in theirs; both lists are done before the
    // first object is told, since removal may run the game's code.
    std::vector<std::shared_ptr<SceneObject>> leaving;
    auto kept = first;
    for (auto it = first; it != objects_.end(); ++it) {
        if ((*it)->killed()) {
            leaving.push_back(std::move(*it));
        } else {
            *kept++ = std::move(*it);
        }
    }
    objects_.erase(kept, objects_.end());
    for (const auto& o : leaving) {
        removeNow(o);
    }
}

void State::placeViews() {
    camera.update();
    const float cx = camera.x();
    for (const auto& o : objects_) {
        o->placeView(cx);
    }
}

}  // namespace pf
