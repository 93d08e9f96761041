#include "game/shooting/StartActionCamera.h"

#include "engine/core/GameObject.h"
#include "game/shooting/MyCameraRotation.h"

namespace hg::game {

void StartActionCamera::Update() {
    HandOver();
}

void StartActionCamera::HandOver() {
    gameObject().SetActive(false);
    destination->SetActive(true);
    auto* rig = destination->GetComponent<MyCameraRotation>();
    if (!rig) {
        throw engine::MissingReferenceError("the intro camera's destination has no MyCameraRotation");
    }
    rig->positionAcheived = false;
}

} // namespace hg::game
