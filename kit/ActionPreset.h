#pragma once

#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"

#include <functional>

namespace hg::kit {

class HitReceiver;

// The cinematic of a kill shot, carried by a bullet. When its bullet lands on a receiver with the has-action
// flag it takes over the receiver's action distance and runs its target-hit step.
class ActionPreset : public engine::Component {
public:
    // How far the action camera keeps from the target.
    float baseDistance = 5.0f;

    // The game's reaction to the kill (its kill dispatch); runs only when there is an action camera.
    std::function<void(HitReceiver& target)> onTargetHit;

    // The bullet reports a hit on `target`: takes over its action distance, then the target-hit step.
    void ReportHit(HitReceiver& target, const engine::RaycastHit& hit);

protected:
    // Without an action camera controller nothing happens; with one, it learns the distance, the hit flag and
    // the point, then the kill dispatch runs.
    virtual void TargetHit(HitReceiver& target, const engine::RaycastHit& hit);
};

} // namespace hg::kit
