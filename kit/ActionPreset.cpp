/*
 * Passes a bullet's hit on to the action camera. The distance is copied from the receiver first,
 * so the target-hit step, which a derived class can replace, already works with the receiver's
 * value.
 */
#include "kit/ActionPreset.h"

#include "kit/ActionCameraController.h"
#include "kit/HitReceiver.h"

namespace hg::kit {

void ActionPreset::ReportHit(HitReceiver& target, const engine::RaycastHit& hit) {
    baseDistance = target.baseActionDistance;
    TargetHit(target, hit);
}

void ActionPreset::TargetHit(HitReceiver& target, const engine::RaycastHit& hit) {
    ActionCameraController* cam = ActionCameraController::instance();
    if (!cam) {
        return;
    }
    cam->baseDistance = baseDistance;
    cam->targetHit = true;
    cam->hitPosition = hit.point;
    if (onTargetHit) {
        onTargetHit(target);
    }
}

} // namespace hg::kit
