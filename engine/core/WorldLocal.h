#pragma once

#include "engine/core/Service.h"
#include "engine/core/World.h"

#include <map>
#include <memory>

namespace hg::engine {

// The values that belong to one world: every WorldLocal's slot of that world. Reached through the world's
// service lookup like any other service.
class WorldLocals final : public Service {
public:
    template <class T> T& Slot(const void* key) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            it = values_.emplace(key, std::make_shared<T>()).first;
        }
        return *static_cast<T*>(it->second.get());
    }
    // Lets the values go while the world is still whole: what they hold (a kept component) may ask for its
    // own slot as it goes, and finds an empty store rather than a half-destroyed one.
    void Release() {
        while (!values_.empty()) {
            auto going = std::move(values_);
            values_.clear();
        }
    }

private:
    std::map<const void*, std::shared_ptr<void>> values_;
};

// A value that each world has its own of, declared where a static would be: the one instance of a kind that
// others look up (the kill camera, the target registry, the ad plug-in, the game's hub). It lives in the
// world, so two worlds in one process share nothing and a new world starts from the default value.
template <class T> class WorldLocal {
public:
    // The current world's value.
    T& get() const { return in(World::Current()); }
    T& in(World& world) const { return world.service<WorldLocals>().template Slot<T>(this); }
    // The current world's value, or null when no world runs.
    T* GetOrNull() const {
        World* w = World::CurrentOrNull();
        return w ? &in(*w) : nullptr;
    }

    T& operator*() const { return get(); }
    T* operator->() const { return &get(); }
};

} // namespace hg::engine
