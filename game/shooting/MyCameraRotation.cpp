#include "game/shooting/MyCameraRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameController.h"
#include "game/level/LevelManager2.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

namespace hg::game {

namespace {

// Firing position of each wave: waves 5 and 6 come back to the first one; other waves have none.
int firingPosition(int wave) {
    switch (wave) {
    case 1:
    case 5:
    case 6:
        return 1;
    case 2:
    case 3:
    case 4:
        return wave;
    default:
        return 0;
    }
}

} // namespace

void MyCameraRotation::Start() {
    ref_LevelManager2 = Singleton<GameController>::Instance().ref_LevelManager2;
}

void MyCameraRotation::Update() {
    if (positionAcheived) {
        return;
    }
    if (const int position = firingPosition(ref_LevelManager2->currWave); position > 0) {
        Arrive(position);
    }
}

void MyCameraRotation::Arrive(int position) {
    engine::Debug::Logf("position{} acheived", position);
    positionAcheived = true;
    gunHanddle->currentGun->setActive(true);
    Singleton<GameController>::Instance().ref_LevelManager2->playerControl->SetActive(true);
}

} // namespace hg::game
