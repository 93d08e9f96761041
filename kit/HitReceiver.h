#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <vector>

namespace hg::kit {

class BallisticBullet;

// A shootable part: a collider's object that reacts to bullets. Body-part zones derive from it and add their
// damage; the base plays a hit sound and spawns the impact effects.
class HitReceiver : public engine::Component {
public:
    // Which part of the body this is; handed on with the damage.
    int zoneNumber = 0;
    // A hit here runs the bullet's action preset (the cinematic kill) before the zone's own handling.
    bool hasAction = false;
    // One of them sounds at the hit point.
    std::vector<engine::ClipRef> hitSounds;
    float hitSoundVolume = 1.0f;
    // Spawned at the hit, facing out of the surface, and removed after impactLifeTime.
    std::vector<engine::Prefab> impactEffects;
    float impactLifeTime = 3.0f;
    // Run by the custom hit (the last bullet's delivery).
    engine::Event<> customDeath;
    // Set in the scene to take a delivered hit instead of the plain custom hit (a zone's own variant of it).
    engine::Event<const engine::RaycastHit&, const glm::vec3&> onCustomHit;
    // How far the action camera keeps from this target; the action preset takes it over.
    float baseActionDistance = 5.0f;

    // A regular bullet landed here. By default: a hit sound at the point, then the standard handling.
    virtual void OnHit(const engine::RaycastHit& hit, BallisticBullet& bullet);
    // A hit delivered without a flying bullet: the impact effects, then the custom-death list.
    virtual void CustomHit(const engine::RaycastHit& hit, const glm::vec3& direction);
    // How a delivered hit arrives: a hit sound at the point, then onCustomHit when the scene filled it, else
    // the custom hit.
    void DeliverHit(const engine::RaycastHit& hit, const glm::vec3& direction);

    // One hit sound, picked at random, at `point`; nothing when the list is empty.
    void PlayHitSound(const glm::vec3& point);
    // The standard hit handling: the impact effects at the hit.
    void StandardHit(const engine::RaycastHit& hit);

    // Plays `clip` once from a short-lived speaker at `point`, so it comes from where the bullet landed.
    static void PlaySoundAt(engine::World& world, const engine::ClipRef& clip, const glm::vec3& point,
                            float volume);
    // Spawns each effect at the hit, facing out of the surface, removed after `lifeTime` game seconds.
    static void SpawnEffects(engine::World& world, const std::vector<engine::Prefab>& effects,
                             const engine::RaycastHit& hit, float lifeTime);
};

} // namespace hg::kit
