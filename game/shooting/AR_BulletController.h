#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace hg::engine {
class AudioSource;
class GameObject;
} // namespace hg::engine

namespace hg::game {

// The last bullet: slows the world down when it appears, hides the controls, the rifle and the music, and
// flies itself straight to the stored hit point. Its timeline films the flight; the timeline's end delivers
// the hit (TimelineStopHandler calls DestroyEnemy).
class AR_BulletController final : public engine::Component {
public:
    // The world's speed during the shot, and for how many real seconds.
    static constexpr float kSlowTimeScale = 0.02f;
    static constexpr float kSlowRealSeconds = 7.0f;
    // Game seconds from the barrel to the hit point.
    static constexpr float kFlightSeconds = 0.5f;

    // Game seconds until the bullet removes itself.
    float LifeTime = 3.0f;
    // Written by the last shot: where and what to hit.
    engine::RaycastHit hitPoint;
    engine::Ref<engine::GameObject> enemy;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Hands the stored hit to the target's hit receiver, along this bullet's forward direction.
    void DestroyEnemy();

    HG_METHODS()

private:
    engine::Ref<engine::AudioSource> audio;
};

} // namespace hg::game
