#pragma once

// Scene wiring: on the weapon selection panel (TopBar's weaponSelectionScreen), inactive when the scene
// loads. Set allGuns to the three display guns in the level's gun order, gunContainer, nextBtn and VideoBtn.
// Bind the arrows to LeftBtnPrss / RightBtnPressed, gun buttons to ChangeWeaponByIndex(index), the next
// button to NextBtnPressed and the watch-video button to WatchVideoToUnlockGuns.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// The weapon screen: steps through the guns, saves an unlocked gun under "gun_Selected" as soon as it is
// shown, and unlocks a locked one with a rewarded video. Its next button opens the loading screen in the play
// flow and goes back to the main screen in the menu flow.
class WeaponSelecion final : public engine::Component {
public:
    engine::Ref<engine::GameObject> gunContainer;
    // One display model per gun; index 0 is the first gun.
    std::vector<engine::Ref<engine::GameObject>> allGuns;
    engine::Ref<engine::GameObject> nextBtn;
    // "Watch a video to unlock", shown while the gun shown is locked.
    engine::Ref<engine::GameObject> VideoBtn;

    void OnEnable() override;
    void OnDisable() override;

    void LeftBtnPrss();
    void RightBtnPressed();
    void ChangeWeaponByIndex(int index);
    void NextBtnPressed();
    void WatchVideoToUnlockGuns();

    HG_METHODS()

private:
    void CheckWeeaponStatus();
    void showGun();
    // A rewarded video was watched to its end: the gun shown is unlocked and chosen.
    void UnlockSelectedGun();

    int currentGun = 0;
    bool isLocked = false;
};

} // namespace hg::game
