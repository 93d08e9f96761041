#pragma once

#include "engine/animation/AnimationClip.h"

namespace hg::content {

// The soldiers' clips, posing the parts of makeSoldierModel. Each is made once and shared: the players keep
// their own state.

// Base layer: standing at ease, looking about; walking with the rifle carried; the firing stance, rifle
// shouldered; advancing with it shouldered; thrown back by a hit, once.
engine::AnimationClipRef soldierIdleClip();
engine::AnimationClipRef soldierWalkClip();
engine::AnimationClipRef soldierCombatClip();
engine::AnimationClipRef soldierCombatWalkClip();
engine::AnimationClipRef soldierHitClip();

// The unarmed patrol's: the same stand and walk with the arms hanging and swinging.
engine::AnimationClipRef soldierPatrolIdleClip();
engine::AnimationClipRef soldierPatrolWalkClip();

// Upper layer, arms and rifle only: the rifle held at the ready; raised, fired and lowered again, once. The
// shot's clip ends on an "EnableMoving" event, which lets a soldier on the navigation mesh walk on.
engine::AnimationClipRef soldierHoldClip();
engine::AnimationClipRef soldierFireClip();

// The fallen body: tipping over backwards from standing and staying down (its "Fallen" part).
engine::AnimationClipRef soldierFallClip();

} // namespace hg::content
