#include "game/level/TargetArrows.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hg::game {

std::optional<TargetArrows::Placement> TargetArrows::placeFor(const glm::vec3& local, float halfTan,
                                                              float aspect, glm::vec2 screen, float margin) {
    const float halfH = halfTan;
    const float halfW = halfTan * aspect;
    glm::vec2 d;
    if (local.z > 1e-3f) {
        // In front: where it would be on the picture, measured in halves of the picture from its middle.
        d = {local.x / (local.z * halfW), local.y / (local.z * halfH)};
        if (std::abs(d.x) <= 1.0f && std::abs(d.y) <= 1.0f) {
            return std::nullopt;
        }
    } else {
        // Behind or beside: the way round is to the side it lies on; straight behind counts as the right.
        d = {local.x, local.y * 0.25f};
        if (glm::length(d) < 1e-4f) {
            d = {1.0f, 0.0f};
        }
        d = glm::normalize(d) * 1e3f;
    }
    const glm::vec2 half = screen * 0.5f;
    const glm::vec2 room = glm::max(half - glm::vec2(margin), glm::vec2(1.0f));
    // Out along d from the middle until the inset frame is met.
    const glm::vec2 onScreen{d.x * half.x, d.y * half.y};
    const float k = std::min(std::abs(onScreen.x) > 1e-6f ? room.x / std::abs(onScreen.x) : 1e9f,
                             std::abs(onScreen.y) > 1e-6f ? room.y / std::abs(onScreen.y) : 1e9f);
    return Placement{half + onScreen * k, glm::normalize(onScreen)};
}

int TargetArrows::directionIndex(glm::vec2 direction, int count) {
    if (count <= 0) {
        return 0;
    }
    const float turn = std::atan2(direction.y, direction.x) / (2.0f * std::numbers::pi_v<float>);
    const int i = static_cast<int>(std::lround(turn * static_cast<float>(count)));
    return ((i % count) + count) % count;
}

bool TargetArrows::scoped() const {
    const kit::GunHandler* h = hands.get();
    const kit::Gun* gun = h ? h->currentGun.get() : nullptr;
    return gun && gun->zooming;
}

void TargetArrows::LateUpdate() {
    std::size_t used = 0;
    const engine::Camera* cam = view.get();
    const auto* frame = gameObject().GetComponent<engine::RectTransform>();
    if (cam && cam->isActiveAndEnabled() && frame && !scoped()) {
        const glm::vec2 screen{frame->rect().width, frame->rect().height};
        const float halfTan = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
        const engine::Transform& eye = cam->transform();
        const glm::quat toLocal = glm::inverse(eye.rotation());
        for (const SeenAnimal& a : animals.seen(world(), engine::Time::realtimeSinceStartup())) {
            if (!a.predator || used >= arrows.size()) {
                continue;
            }
            const auto at =
                placeFor(toLocal * (a.position - eye.position()), halfTan, cam->aspect(), screen, margin);
            engine::Image* arrow = arrows[used].get();
            if (!at || !arrow) {
                continue;
            }
            ++used;
            if (auto* rt = arrow->gameObject().GetComponent<engine::RectTransform>()) {
                rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
                rt->anchoredPosition = at->position;
            }
            if (!directions.empty()) {
                arrow->sprite = directions[static_cast<std::size_t>(
                    directionIndex(at->direction, static_cast<int>(directions.size())))];
            }
            arrow->setEnabled(true);
        }
    }
    for (std::size_t i = used; i < arrows.size(); ++i) {
        if (engine::Image* arrow = arrows[i].get()) {
            arrow->setEnabled(false);
        }
    }
}

} // namespace hg::game
