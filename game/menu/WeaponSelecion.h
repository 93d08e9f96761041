#pragma once

// Scene wiring: on the weapon selection panel (TopBar's weaponSelectionScreen), inactive when the scene
// loads. Set allGuns to the three display guns in the level's gun order, gunContainer, nextBtn and VideoBtn.
// Bind the arrows to LeftBtnPrss / RightBtnPressed, gun buttons to ChangeWeaponByIndex(index), the next
// button to NextBtnPressed and the watch-video button to WatchVideoToUnlockGuns.

#include "game/menu/SelectionScreen.h"

namespace hg::game {

namespace selection {
inline constexpr SelectionKind Weapon{"WeaponSelecion", "gun", SavedKeys::gun_Selected};
}

// The weapon screen: the guns, the choice saved under "gun_Selected"; the first gun is never locked, the
// second and third unlock under "Gun2UnlockFlag" and "Gun3UnlockFlag". Its next button opens the loading
// screen in the play flow and goes back to the main screen in the menu flow.
class WeaponSelecion final : public SelectionScreen {
public:
    engine::Ref<engine::GameObject> gunContainer;
    // One display model per gun; index 0 is the first gun.
    std::vector<engine::Ref<engine::GameObject>> allGuns;
    engine::Ref<engine::GameObject> nextBtn;

    WeaponSelecion() : SelectionScreen(selection::Weapon, gunContainer, allGuns, nextBtn) {}

    void NextBtnPressed();

    HG_METHODS()

protected:
    void Opened() override;
    bool Locked() const override;
    void SaveUnlocked() override;
};

} // namespace hg::game
