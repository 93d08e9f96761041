/*
 * Hands the view and the target from the rifle to the last bullet. Take needs a level with a
 * LevelManager2 and a TargetDetector, but copes with a missing hunter figure or bullet controller
 * by logging it and carrying out the other steps.
 */
#include "game/shooting/LastShot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/level/LevelManager2.h"
#include "game/shooting/AR_BulletController.h"
#include "game/shooting/TargetDetector.h"
#include "kit/Gun.h"

namespace hg::game {

using engine::Debug;

engine::GameObject* LastShot::HunterFigure(bool logMissing) {
    LevelManager2& flow = *hub().ref_LevelManager2;
    const int index = SavedKeys::gun_Selected.Get(0);
    // With three figures, saved choices 0 to 2 pass; negatives are ruled out before the cast to
    // size_t, which would turn them into huge indexes.
    if (index < 0 || index >= static_cast<int>(flow.hunterGirl.size())) {
        if (logMissing) {
            Debug::Logf("LastShot: no hunter figure for the saved weapon {} ({} figures)", index,
                        flow.hunterGirl.size());
        }
        return nullptr;
    }
    return &*flow.hunterGirl[static_cast<size_t>(index)];
}

void LastShot::Take(kit::Gun& gun, engine::GameObject& bullet) {
    LevelManager2& flow = *hub().ref_LevelManager2;
    flow.gunCamera->SetActive(false);
    if (engine::GameObject* figure = HunterFigure()) {
        figure->SetActive(true);
    }
    if (auto* controller = bullet.GetComponent<AR_BulletController>()) {
        // Has to be set before LastBulletCamera starts, since it copies the hit point once.
        controller->hitPoint = gun.targetHit;
        controller->enemy = gun.targetObject;
    } else {
        Debug::Logf("LastShot: the last bullet '{}' has no AR_BulletController; it has no target",
                    bullet.name);
    }
    gun.normalCamera->SetEnabled(false);
    hub().ref_TargetDetector->isEnableLastBullet = false;
    gun.lastTarget = false;
}

} // namespace hg::game
