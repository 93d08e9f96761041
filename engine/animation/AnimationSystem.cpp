/*
 * Keeps the players sorted by creation order and calls the step function stored with each once a
 * frame, inside the world's Guard. Entries are bare pointers, so a player must be removed before
 * it dies. Add may run in mid-walk.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <algorithm>

namespace hg::engine {

ServicePlace AnimationSystem::place() const {
    return ServicePlace::Animation;
}

void AnimationSystem::Add(Component& player, Step step) {
    auto at = std::upper_bound(
        players_.begin(), players_.end(), player.CreationOrder(),
        [](std::uint64_t order, const Entry& e) { return order < e.player->CreationOrder(); });
    const auto index = static_cast<std::size_t>(at - players_.begin());
    players_.insert(at, Entry{&player, step});
    // Inserting at or before the cursor shifts the running player up one; without this it would
    // step twice.
    if (walking_ && index <= cursor_) {
        ++cursor_;
    }
}

void AnimationSystem::Remove(Component& player) {
    // Players go at the end of a frame, never during the walk.
    std::erase_if(players_, [&](const Entry& e) { return e.player == &player; });
}

void AnimationSystem::AfterUpdate() {
    walking_ = true;
    for (cursor_ = 0; cursor_ < players_.size(); ++cursor_) {
        // Copied, as a step that adds a player can reallocate players_.
        const Entry e = players_[cursor_];
        if (e.player->Started() && e.player->IsActiveAndEnabled()) {
            world_.Guard(e.player, "LateUpdate", [&] { e.step(*e.player); });
        }
    }
    walking_ = false;
}

} // namespace hg::engine
