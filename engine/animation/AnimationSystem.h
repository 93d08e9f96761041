#pragma once

#include "engine/core/Service.h"

#include <cstddef>
#include <vector>

namespace hg::engine {

class Component;

// Steps every animation player, animator and timeline of the world at one place of the frame: after the
// Update and the routines that ask for clips, before LateUpdate (see World.h). Players step in creation
// order, each only while started, enabled and on an active object, as a LateUpdate would.
class AnimationSystem final : public Service {
public:
    explicit AnimationSystem(World& world) : world_(world) {}

    using Step = void (*)(Component& player);
    // From the player's Awake to its OnDestroy.
    void Add(Component& player, Step step);
    void Remove(Component& player);

    ServicePlace place() const override;
    void AfterUpdate() override;

private:
    struct Entry {
        Component* player;
        Step step;
    };
    World& world_;
    std::vector<Entry> players_;
    // The walk's place, kept right when a player wakes during it (an animation event activating another).
    std::size_t cursor_ = 0;
    bool walking_ = false;
};

} // namespace hg::engine
