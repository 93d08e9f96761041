/*
 * Lists the living animals in two steps: an occasional scene search refills the stored references,
 * and a filter on every call reads the state and position behind each one. Predators come before
 * tame animals in the result.
 */
#include "game/level/WaveAnimals.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/animals/PredatorAnimal.h"
#include "game/animals/PreyAnimal.h"

namespace hg::game {

namespace {

// Alive, in play and not yet killed.
template <class T> const T* inPlay(const engine::Ref<T>& ref) {
    // References can be older than the current frame, so an animal gone, switched off or killed
    // since the search drops out here.
    const T* animal = ref.get();
    return animal && animal->IsActiveAndEnabled() && !animal->dead() ? animal : nullptr;
}

} // namespace

const std::vector<SeenAnimal>& WaveAnimals::seen(const engine::World& world, double realTime) {
    // A clock that reads earlier than the last search also forces a new one; otherwise the lists
    // would stay stale until it caught up.
    if (realTime - searchedAt_ >= kSearchEvery || realTime < searchedAt_) {
        searchedAt_ = realTime;
        predators_.clear();
        prey_.clear();
        for (PredatorAnimal* p : world.FindObjectsOfType<PredatorAnimal>()) {
            predators_.emplace_back(*p);
        }
        for (PreyAnimal* p : world.FindObjectsOfType<PreyAnimal>()) {
            prey_.emplace_back(*p);
        }
    }
    // Callers hold a reference to this same vector, so each call overwrites the previous result.
    seen_.clear();
    for (const auto& ref : predators_) {
        if (const PredatorAnimal* p = inPlay(ref)) {
            seen_.push_back({p->transform().position(), true});
        }
    }
    for (const auto& ref : prey_) {
        if (const PreyAnimal* p = inPlay(ref)) {
            seen_.push_back({p->transform().position(), false});
        }
    }
    return seen_;
}

} // namespace hg::game
