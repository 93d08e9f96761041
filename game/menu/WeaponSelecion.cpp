/*
 * Supplies the gun-specific parts of the selection screen: the saved flag that locks the current
 * gun, the one an unlock writes, and where the next button leads. Locked and SaveUnlocked must map
 * an index to the same flag, or an unlocked gun would stay locked.
 */
#include "game/menu/WeaponSelecion.h"

#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/menu/MenuHelpers.h"
#include "game/menu/TopBar.h"

namespace hg::game {

const engine::MethodTable& WeaponSelecion::methods() {
    static const engine::MethodTable t = MethodsOf<WeaponSelecion>();
    return t;
}

void WeaponSelecion::Opened() {
    // Only a missing flag is written, so an unlock already saved survives reopening.
    if (!SavedKeys::Gun2UnlockFlag.Has()) {
        SavedKeys::Gun2UnlockFlag.Set(0);
    }
    if (!SavedKeys::Gun3UnlockFlag.Has()) {
        SavedKeys::Gun3UnlockFlag.Set(0);
    }
}

// A gun past the third has no flag of its own and keeps the lock of the gun shown before it.
bool WeaponSelecion::Locked() const {
    switch (current) {
    case 0:
        return false;
    case 1:
        return SavedKeys::Gun2UnlockFlag.Get(0) != 1;
    case 2:
        return SavedKeys::Gun3UnlockFlag.Get(0) != 1;
    default:
        return isLocked;
    }
}

void WeaponSelecion::SaveUnlocked() {
    if (current == 2) {
        SavedKeys::Gun3UnlockFlag.Set(1);
    } else if (current == 1) {
        SavedKeys::Gun2UnlockFlag.Set(1);
    }
}

// Index 1 opens the loading screen, 0 goes back, and any other value only hides this panel.
void WeaponSelecion::NextBtnPressed() {
    menuClick();
    GameController& h = hub();
    TopBar& bar = *h.ref_TopBar;
    if (h.ref_Screen_Index == 1) {
        bar.UpdatePanelStack(*bar.LoadingScreen);
    } else if (h.ref_Screen_Index == 0) {
        bar.BackBtnPressed();
    }
    gameObject().SetActive(false);
}

} // namespace hg::game
