#include "game/level/MiniMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace hg::game {

namespace {

// Shows the next marker of a pool at `at` (from the map's middle); nothing once the pool is used up.
void place(std::vector<engine::Ref<engine::Image>>& pool, std::size_t& used, glm::vec2 at) {
    while (used < pool.size()) {
        engine::Image* mark = pool[used++].get();
        if (!mark) {
            continue;
        }
        if (auto* rt = mark->gameObject().GetComponent<engine::RectTransform>()) {
            rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
            rt->anchoredPosition = at;
        }
        mark->SetEnabled(true);
        return;
    }
}

void hideFrom(std::vector<engine::Ref<engine::Image>>& pool, std::size_t used) {
    for (std::size_t i = used; i < pool.size(); ++i) {
        if (engine::Image* mark = pool[i].get()) {
            mark->SetEnabled(false);
        }
    }
}

} // namespace

glm::vec2 MiniMap::MapPoint(const glm::vec3& offset, const glm::vec3& forward, float range, float radius) {
    glm::vec2 ahead{forward.x, forward.z};
    const float len = glm::length(ahead);
    // Looking straight down or up: keep north up.
    ahead = len > 1e-4f ? ahead / len : glm::vec2(0.0f, 1.0f);
    // +X is to the right of +Z in the game's space: right of ahead is (ahead.y, -ahead.x).
    const glm::vec2 right{ahead.y, -ahead.x};
    const glm::vec2 flat{offset.x, offset.z};
    glm::vec2 p = glm::vec2(glm::dot(flat, right), glm::dot(flat, ahead)) * (radius / std::max(range, 1e-3f));
    if (const float r = glm::length(p); r > radius) {
        p *= radius / r;
    }
    return p;
}

void MiniMap::LateUpdate() {
    const engine::GameObject* eye = viewer.get();
    std::size_t predators = 0;
    std::size_t prey = 0;
    if (eye) {
        const glm::vec3 from = eye->transform().position();
        const glm::vec3 forward = eye->transform().Forward();
        for (const SeenAnimal& a : animals.seen(world(), engine::Time::realtimeSinceStartup())) {
            const glm::vec2 at = MapPoint(a.position - from, forward, range, radiusPixels);
            place(a.predator ? predatorMarks : preyMarks, a.predator ? predators : prey, at);
        }
    }
    hideFrom(predatorMarks, predators);
    hideFrom(preyMarks, prey);
}

} // namespace hg::game
