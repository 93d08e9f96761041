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

namespace {

// Air between an arrow and a control it moved away from, reference pixels.
constexpr float kClearGap = 6.0f;
// How far apart the spots along the frame are that an arrow tries.
constexpr float kSlideStep = 2.0f;

bool covers(glm::vec2 at, float reach, std::span<const engine::Rect> keepClear) {
    return std::any_of(keepClear.begin(), keepClear.end(), [&](const engine::Rect& r) {
        return at.x + reach > r.x && at.x - reach < r.XMax() && at.y + reach > r.y && at.y - reach < r.YMax();
    });
}

// The inset frame as one loop, anticlockwise from its bottom left corner: the point `s` pixels along it.
glm::vec2 alongFrame(glm::vec2 lo, glm::vec2 size, float s) {
    const float loop = 2.0f * (size.x + size.y);
    s = std::fmod(s, loop);
    if (s < 0.0f) {
        s += loop;
    }
    if (s < size.x) {
        return {lo.x + s, lo.y};
    }
    s -= size.x;
    if (s < size.y) {
        return {lo.x + size.x, lo.y + s};
    }
    s -= size.y;
    if (s < size.x) {
        return {lo.x + size.x - s, lo.y + size.y};
    }
    return {lo.x, lo.y + size.y - (s - size.x)};
}

// How far along the loop a point of the frame lies.
float frameDistance(glm::vec2 lo, glm::vec2 size, glm::vec2 p) {
    const glm::vec2 q = p - lo;
    const glm::vec2 dist = glm::abs(q - size);
    if (std::abs(q.y) <= 0.5f) {
        return q.x;
    }
    if (dist.x <= 0.5f) {
        return size.x + q.y;
    }
    if (dist.y <= 0.5f) {
        return size.x + size.y + (size.x - q.x);
    }
    return 2.0f * size.x + size.y + (size.y - q.y);
}

} // namespace

std::optional<TargetArrows::Placement> TargetArrows::PlaceFor(const glm::vec3& local, float halfTan,
                                                              float aspect, glm::vec2 screen, float margin,
                                                              std::span<const engine::Rect> keepClear,
                                                              float reach) {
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
    const Placement direct{half + onScreen * k, glm::normalize(onScreen)};
    const float r = reach + kClearGap;
    if (keepClear.empty() || !covers(direct.position, r, keepClear)) {
        return direct;
    }
    // Along the frame either way, the nearer clear spot first. Only spots on the half of the screen the
    // arrow points to will do, so that it still sits on the side to turn to.
    const glm::vec2 lo = half - room;
    const glm::vec2 size = room * 2.0f;
    const float start = frameDistance(lo, size, direct.position);
    const float loop = 2.0f * (size.x + size.y);
    for (float s = kSlideStep; s < loop * 0.5f; s += kSlideStep) {
        for (const float way : {1.0f, -1.0f}) {
            const glm::vec2 p = alongFrame(lo, size, start + way * s);
            if (glm::dot(p - half, direct.direction) > 0.0f && !covers(p, r, keepClear)) {
                return Placement{p, direct.direction};
            }
        }
    }
    // Nowhere clear (a screen too small for its controls): better over a control than no arrow at all.
    return direct;
}

int TargetArrows::DirectionIndex(glm::vec2 direction, int count) {
    if (count <= 0) {
        return 0;
    }
    const float turn = std::atan2(direction.y, direction.x) / (2.0f * std::numbers::pi_v<float>);
    const int i = static_cast<int>(std::lround(turn * static_cast<float>(count)));
    return ((i % count) + count) % count;
}

bool TargetArrows::Scoped() const {
    const kit::GunHandler* h = hands.get();
    const kit::Gun* gun = h ? h->currentGun.get() : nullptr;
    return gun && gun->zooming;
}

void TargetArrows::LateUpdate() {
    std::size_t used = 0;
    const engine::Camera* cam = view.get();
    const auto* frame = gameObject().GetComponent<engine::RectTransform>();
    if (cam && cam->IsActiveAndEnabled() && frame && !Scoped()) {
        const engine::Rect area = frame->rect();
        const glm::vec2 screen = area.size();
        const float halfTan = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
        const engine::Transform& eye = cam->transform();
        const glm::quat toLocal = glm::inverse(eye.rotation());
        std::vector<engine::Rect> clear;
        for (const auto& c : keepClear) {
            if (const engine::RectTransform* rt = c.get(); rt && rt->gameObject().activeInHierarchy()) {
                // Measured, as the arrows are, from the frame's bottom left.
                const engine::Rect r = rt->rect();
                clear.push_back({r.x - area.x, r.y - area.y, r.width, r.height});
            }
        }
        for (const SeenAnimal& a : animals.seen(world(), engine::Time::realtimeSinceStartup())) {
            if (!a.predator || used >= arrows.size()) {
                continue;
            }
            engine::Image* arrow = arrows[used].get();
            const auto* arrowRect =
                arrow ? arrow->gameObject().GetComponent<engine::RectTransform>() : nullptr;
            const float reach =
                arrowRect ? std::max(arrowRect->sizeDelta.x, arrowRect->sizeDelta.y) * 0.5f : 0.0f;
            const auto at = PlaceFor(toLocal * (a.position - eye.position()), halfTan, cam->Aspect(), screen,
                                     margin, clear, reach);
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
                    DirectionIndex(at->direction, static_cast<int>(directions.size())))];
            }
            arrow->SetEnabled(true);
        }
    }
    for (std::size_t i = used; i < arrows.size(); ++i) {
        if (engine::Image* arrow = arrows[i].get()) {
            arrow->SetEnabled(false);
        }
    }
}

} // namespace hg::game
