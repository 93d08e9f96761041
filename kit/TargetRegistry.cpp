/*
 * Keeps lists of objects for the tags that callers have asked for. A request for a new tag only
 * records it; the next Update sees it uncollected and refreshes, so callers have to ask again
 * later.
 */
#include "kit/TargetRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"

namespace hg::kit {

namespace {
// The world's one TargetRegistry, for the others of its world; weak, so a scene unloaded without
// ceremony leaves nothing dangling.
const engine::WorldLocal<engine::Ref<TargetRegistry>> current;
} // namespace

TargetRegistry* TargetRegistry::instance() {
    const engine::Ref<TargetRegistry>* ref = current.GetOrNull();
    return ref ? ref->get() : nullptr;
}

void TargetRegistry::Awake() {
    current.in(world()) = *this;
}

void TargetRegistry::OnDestroy() {
    // If another registry has since taken the slot in its Awake, destroying this one must not
    // clear it.
    if (current.in(world()).get() == this) {
        current.in(world()).Reset();
    }
}

const TargetRegistry::Targets* TargetRegistry::targets(std::string_view tag) {
    auto it = tags_.find(tag);
    if (it == tags_.end()) {
        tags_.emplace(std::string(tag), Entry{});
        return nullptr;
    }
    return it->second.collected ? &it->second.objects : nullptr;
}

void TargetRegistry::Update() {
    bool fresh = false;
    for (auto& [tag, entry] : tags_) {
        fresh = fresh || !entry.collected;
    }
    untilRefresh_ -= engine::Time::deltaTime();
    // One new tag refreshes all the tags and restarts the interval.
    if (fresh || untilRefresh_ <= 0.0f) {
        Refresh();
    }
}

void TargetRegistry::Refresh() {
    untilRefresh_ = refreshInterval;
    for (auto& [tag, entry] : tags_) {
        // Lists are refilled in place, so a pointer from targets() sees its contents change here.
        entry.objects.clear();
        for (engine::GameObject* g : world().FindGameObjectsWithTag(tag)) {
            entry.objects.emplace_back(*g);
        }
        entry.collected = true;
    }
}

} // namespace hg::kit
