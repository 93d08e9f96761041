#include "content/assets/ImpactEffects.h"

#include "content/assets/Meshes.h"
#include "engine/animation/TweenSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <numbers>
#include <string>

namespace hg::content {

namespace {

struct Burst {
    const char* name;
    glm::vec4 colour;
    int bits;
    float bitSize;  // metres
    float reach;    // how far the bits fly, metres
    float cone;     // how wide they fan out from the surface normal, 0 (a line) .. 1 (a half sphere)
    float lift;     // extra distance straight out of the surface, metres (dust hangs in the air)
    float seconds;  // game seconds of flight
    float endScale; // the bits' size at the end against their start
};

constexpr Burst kDust{"DustPuff", {0.62f, 0.54f, 0.4f, 1}, 9, 0.22f, 0.7f, 0.9f, 0.5f, 0.6f, 2.2f};
constexpr Burst kSpray{"BloodSpray", {0.6f, 0.03f, 0.03f, 1}, 14, 0.1f, 0.55f, 0.55f, 0.05f, 0.35f, 0.2f};

// Spread evenly round the normal on a golden-angle spiral, so every puff looks alike and draws no numbers
// from the game's random source.
glm::vec3 bitDirection(int i, int count, float cone) {
    const float golden = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    const float spread = cone * std::sqrt(t);
    const float a = golden * static_cast<float>(i);
    return glm::normalize(glm::vec3(spread * std::cos(a), spread * std::sin(a), 1.0f));
}

engine::Prefab burst(const Burst& b) {
    return {b.name, [b](engine::World& w) -> engine::GameObject& {
                engine::GameObject& root = w.CreateGameObject(b.name);
                const auto mesh = makeBoxMesh(std::string(b.name) + "Bit", glm::vec3(b.bitSize));
                const auto material = makeColorMaterial(b.name, b.colour);
                auto& tweens = w.service<engine::TweenSystem>();
                for (int i = 0; i < b.bits; ++i) {
                    engine::GameObject& bit = w.CreateGameObject("Bit", &root.transform());
                    addMesh(bit, mesh, material);
                    const glm::vec3 dir = bitDirection(i, b.bits, b.cone);
                    // The near bits fly less far, so the burst has a body and not only a rim.
                    const float reach = b.reach * (0.5f + 0.5f * static_cast<float>(i % 3) / 2.0f);
                    tweens.LocalMoveTo(bit.transform(), dir * reach + glm::vec3(0, 0, b.lift), b.seconds);
                    tweens.ScaleTo(bit.transform(), glm::vec3(b.endScale), b.seconds);
                }
                return root;
            }};
}

} // namespace

engine::Prefab makeDustPuff() {
    return burst(kDust);
}

engine::Prefab makeBloodSpray() {
    return burst(kSpray);
}

} // namespace hg::content
