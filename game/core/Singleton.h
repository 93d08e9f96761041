#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "game/core/SingletonManager.h"

#include <functional>

namespace hg::game {

// The single-instance base of a component type T. Every T records itself as the instance when it is created,
// so the latest one wins; asking for the instance when none was recorded creates one on the persistent root.
// The record keeps the component's memory alive past its object's destruction: whoever holds the instance
// keeps using its data. A record belongs to the world that made it.
template <class T> class Singleton : public engine::Component {
public:
    static T& Instance() {
        auto& world = engine::World::Current();
        AdoptConstructed(world);
        engine::Keep<T>& record = _instance.in(world);
        if (!record) {
            T& made = SingletonManager::gameobject().AddComponent<T>();
            AdoptConstructed(world);
            if (!record) {
                record = engine::keep(made);
            }
        }
        return *record;
    }

    // Forces the instance into being.
    static void Instantiate() { Instance(); }

    // Runs `routine` to its end on this component, then `action` once.
    void ExcecuteAfterCoroutine(engine::Routine routine, std::function<void()> action) {
        StartRoutine(RunThen(std::move(routine), std::move(action)));
    }

protected:
    Singleton() {
        // Only the base exists yet: T is cast to once it is whole.
        if (Singleton** last = constructed_.GetOrNull()) {
            *last = this;
        }
    }
    ~Singleton() override {
        if (Singleton** last = constructed_.GetOrNull(); last && *last == this) {
            *last = nullptr;
        }
    }

    // One record per world: a new run starts without a hub.
    static inline const engine::WorldLocal<engine::Keep<T>> _instance;

private:
    // A component cannot be held while it is being constructed; the record is taken at the next request.
    static void AdoptConstructed(engine::World& world) {
        if (Singleton*& last = constructed_.in(world)) {
            _instance.in(world) = engine::keep(static_cast<T&>(*last));
            last = nullptr;
        }
    }
    static engine::Routine RunThen(engine::Routine routine, std::function<void()> action) {
        co_await std::move(routine);
        action();
    }

    // The one constructed last in each world.
    static inline const engine::WorldLocal<Singleton*> constructed_;
};

} // namespace hg::game
