#pragma once

// Scene wiring: on the bullet selection panel, inactive when the scene loads; a scene button opens it and
// its own next button closes it (it is not on the bar's panel stack). Set bullets to one display model per
// last-bullet template of the levels, in the same order, bulletContainer, selectBtn and VideoBtn. Bind the
// arrows to LeftBtnPrss / RightBtnPressed, bullet buttons to ChangeWeaponByIndex(index), the select button
// to NextBtnPressed and the watch-video button to WatchVideoToUnlockGuns.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/SavedKeys.h"

#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// The bullet screen: steps through the last-bullet types, saves an unlocked one under "BulletData" as soon
// as it is shown, and unlocks a locked one with a rewarded video. The bullet current when it opens is always
// unlocked.
class BulletSelection final : public engine::Component {
public:
    engine::Ref<engine::GameObject> bulletContainer;
    // One display model per bullet type.
    std::vector<engine::Ref<engine::GameObject>> bullets;
    engine::Ref<engine::GameObject> selectBtn;
    // "Watch a video to unlock", shown while the bullet shown is locked.
    engine::Ref<engine::GameObject> VideoBtn;

    void OnEnable() override;
    void OnDisable() override;

    void LeftBtnPrss();
    void RightBtnPressed();
    void ChangeWeaponByIndex(int index);
    // Closes the screen, without a click.
    void NextBtnPressed();
    void WatchVideoToUnlockGuns();

    HG_METHODS()

private:
    void CheckWeeaponStatus();
    void showBullet();
    // A rewarded video was watched to its end: the bullet shown is unlocked and chosen.
    void UnlockSelectedBullet();

    // The per-bullet unlock keys: BulletInfo0, BulletInfo1, ...
    static constexpr SavedIndexedInt bulletPref = SavedKeys::BulletInfo;

    int currentBullet = 0;
    bool isLocked = false;
};

} // namespace hg::game
