#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "game/core/SingletonManager.h"

#include <cstdint>
#include <functional>

namespace hg::game {

// The single-instance base of a component type T. Every T records itself as the instance when it is created,
// so the latest one wins; asking for the instance when none was recorded creates one on the persistent root.
// The record keeps the component's memory alive past its object's destruction: whoever holds the instance
// keeps using its data. A record belongs to the run (the world) that made it.
template <class T> class Singleton : public engine::Component {
public:
    static T& Instance() {
        adoptConstructed();
        auto& world = engine::World::current();
        if (!_instance || worldSerial_ != world.serial()) {
            _instance = nullptr;
            T& made = SingletonManager::gameobject().AddComponent<T>();
            adoptConstructed();
            if (!_instance) {
                _instance = engine::keep(made);
                worldSerial_ = world.serial();
            }
        }
        return *_instance;
    }

    // Forces the instance into being.
    static void Instantiate() { Instance(); }

    // Runs `routine` to its end on this component, then `action` once.
    void ExcecuteAfterCoroutine(engine::Routine routine, std::function<void()> action) {
        startRoutine(runThen(std::move(routine), std::move(action)));
    }

protected:
    Singleton() {
        // Only the base exists yet: T is cast to once it is whole.
        constructed_ = this;
        const engine::World* w = engine::World::currentOrNull();
        constructedIn_ = w ? w->serial() : 0;
    }
    ~Singleton() override {
        if (constructed_ == this) {
            constructed_ = nullptr;
        }
    }

    static inline engine::Keep<T> _instance;

private:
    // A component cannot be held while it is being constructed; the record is taken at the next request.
    static void adoptConstructed() {
        if (constructed_) {
            _instance = engine::keep(static_cast<T&>(*constructed_));
            worldSerial_ = constructedIn_;
            constructed_ = nullptr;
        }
    }
    static engine::Routine runThen(engine::Routine routine, std::function<void()> action) {
        co_await std::move(routine);
        action();
    }

    static inline Singleton* constructed_ = nullptr;
    // Serials of the worlds (runs) the records belong to; 0 is no world.
    static inline std::uint64_t constructedIn_ = 0;
    static inline std::uint64_t worldSerial_ = 0;
};

} // namespace hg::game
