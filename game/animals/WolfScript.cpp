#include "game/animals/WolfScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/animals/GoatScript.h"

namespace hg::game {

void WolfScript::Arrive(engine::GameObject& goat) {
    show(attackAnim);
    if (auto* prey = goat.GetComponent<GoatScript>()) {
        prey->isHit = true;
    } else {
        SayMissing("GoatScript on its goat");
    }
}

// Asked for in every dead frame; the first request decides when the model goes, and once it is gone there is
// nothing left to do.
void WolfScript::Dead() {
    currAnim = nullptr;
    if (removalRequested) {
        return;
    }
    removalRequested = true;
    if (engine::GameObject* body = model.get()) {
        world().Destroy(*body, 3.0f);
    }
}

} // namespace hg::game
