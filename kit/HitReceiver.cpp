/*
 * Answers a bullet hit with a sound and impact effects at the hit point. OnHit and DeliverHit both
 * start with the sound; DeliverHit then hands over to the scene's listeners or, without any, to
 * the virtual CustomHit. Sounds and effects get objects of their own with a timed removal, so the
 * receiver does not keep track of them.
 */
#include "kit/HitReceiver.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace hg::kit {

namespace {

// Turns +Z onto the surface normal.
glm::quat facing(const glm::vec3& normal) {
    const float len = glm::length(normal);
    // A zero-length normal has no direction and dividing by it would give NaN, so the effect keeps
    // the identity rotation.
    if (len < 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 n = normal / len;
    // An up vector parallel to the normal leaves the rotation undefined. On flat ground the normal
    // is (0, 1, 0), so +Z serves as up instead.
    const glm::vec3 up = std::abs(n.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // glm looks down -Z; the game's forward is +Z.
    return glm::quatLookAtLH(n, up);
}

} // namespace

void HitReceiver::OnHit(const engine::RaycastHit& hit, BallisticBullet&) {
    PlayHitSound(hit.point);
    StandardHit(hit);
}

// Plays no sound itself; DeliverHit has already done so.
void HitReceiver::CustomHit(const engine::RaycastHit& hit, const glm::vec3&) {
    StandardHit(hit);
    customDeath.Invoke();
}

void HitReceiver::DeliverHit(const engine::RaycastHit& hit, const glm::vec3& direction) {
    // The filmed bullet is heard striking, as a regular one is.
    PlayHitSound(hit.point);
    // Listeners replace CustomHit entirely: customDeath and the standard effects then run only if
    // a listener sees to them.
    if (onCustomHit.ListenerCount() > 0) {
        onCustomHit.Invoke(hit, direction);
    } else {
        CustomHit(hit, direction);
    }
}

void HitReceiver::PlayHitSound(const glm::vec3& point) {
    std::vector<engine::ClipRef> clips;
    // Empty slots are dropped before the draw, so they cannot come up as a silent hit.
    std::copy_if(hitSounds.begin(), hitSounds.end(), std::back_inserter(clips),
                 [](auto& c) { return c != nullptr; });
    if (clips.empty()) {
        return;
    }
    const auto& clip = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    PlaySoundAt(world(), clip, point, hitSoundVolume);
}

void HitReceiver::PlaySoundAt(engine::World& w, const engine::ClipRef& clip, const glm::vec3& point,
                              float volume) {
    if (!clip) {
        return;
    }
    engine::GameObject& speaker = w.CreateGameObject("HitSound");
    speaker.transform().SetPosition(point);
    auto& source = speaker.AddComponent<engine::AudioSource>();
    source.PlayOneShot(clip, volume);
    // The speaker outlasts its clip by a margin: a 1.5 s clip gets 1.6 s.
    w.Destroy(speaker, clip->length() + 0.1f);
}

void HitReceiver::StandardHit(const engine::RaycastHit& hit) {
    SpawnEffects(world(), impactEffects, hit, impactLifeTime);
}

void HitReceiver::SpawnEffects(engine::World& w, const std::vector<engine::Prefab>& effects,
                               const engine::RaycastHit& hit, float lifeTime) {
    const glm::quat rotation = facing(hit.normal);
    for (const auto& effect : effects) {
        if (!effect) {
            continue;
        }
        engine::GameObject& fx = w.Instantiate(effect, hit.point, rotation);
        w.Destroy(fx, lifeTime);
    }
}

} // namespace hg::kit
