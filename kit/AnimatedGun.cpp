/*
 * Adds a shot clip to the base gun, whose spawnBullet calls OnShot once for each bullet it
 * creates.
 */
#include "kit/AnimatedGun.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"

namespace hg::kit {

const engine::MethodTable& AnimatedGun::methods() {
    static const engine::MethodTable table = engine::MethodTable::of<AnimatedGun>().Inherit(Gun::methods());
    return table;
}

void AnimatedGun::Awake() {
    // The base call records the rest place that the recoil and raise offsets are measured from.
    Gun::Awake();
    if (!animation.WasSet()) {
        animation = gameObject().GetComponentInChildren<engine::Animation>(true);
    }
}

void AnimatedGun::OnShot(engine::GameObject& bullet) {
    Gun::OnShot(bullet);
    if (auto* anim = animation.get(); anim && !shootClip.empty()) {
        anim->Stop();
        anim->Play(shootClip);
    }
}

} // namespace hg::kit
