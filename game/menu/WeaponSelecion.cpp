#include "game/menu/WeaponSelecion.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdPlugin.h"
#include "game/ads/QuillonAdsHelperClass.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/menu/MenuHelpers.h"
#include "game/menu/TopBar.h"

#include <algorithm>

namespace hg::game {

const engine::MethodTable& WeaponSelecion::methods() {
    static const engine::MethodTable t =
        engine::MethodTable::of<WeaponSelecion>()
            .add("LeftBtnPrss", &WeaponSelecion::LeftBtnPrss)
            .add("RightBtnPressed", &WeaponSelecion::RightBtnPressed)
            .add("ChangeWeaponByIndex", &WeaponSelecion::ChangeWeaponByIndex)
            .add("NextBtnPressed", &WeaponSelecion::NextBtnPressed)
            .add("WatchVideoToUnlockGuns", &WeaponSelecion::WatchVideoToUnlockGuns);
    return t;
}

void WeaponSelecion::OnEnable() {
    // Rewards reach the screen only while it is up.
    if (AdPlugin* ads = AdPlugin::instance()) {
        ads->rewardComplete.add(this, &WeaponSelecion::UnlockSelectedGun);
    }
    // The classic store numbers guns 1..3 in the same key, so a 3 may be waiting here.
    currentGun =
        savedIndexOrFirst(SavedKeys::gun_Selected.Get(0), allGuns.size(), "gun_Selected", "WeaponSelecion");
    if (!SavedKeys::Gun2UnlockFlag.Has()) {
        SavedKeys::Gun2UnlockFlag.Set(0);
    }
    if (!SavedKeys::Gun3UnlockFlag.Has()) {
        SavedKeys::Gun3UnlockFlag.Set(0);
    }
    showGun();
    gunContainer->SetActive(true);
    VideoBtn->SetActive(false);
}

void WeaponSelecion::OnDisable() {
    if (AdPlugin* ads = AdPlugin::instance()) {
        ads->rewardComplete.remove(this, &WeaponSelecion::UnlockSelectedGun);
    }
    setActiveIfAlive(nextBtn, true);
    setActiveIfAlive(VideoBtn, false);
    setActiveIfAlive(gunContainer, false);
}

void WeaponSelecion::showGun() {
    for (auto& gun : allGuns) {
        gun->SetActive(false);
    }
    if (inList(currentGun, allGuns.size())) {
        allGuns[static_cast<std::size_t>(currentGun)]->SetActive(true);
    }
}

void WeaponSelecion::LeftBtnPrss() {
    menuClick();
    currentGun = std::max(currentGun - 1, 0);
    CheckWeeaponStatus();
}

void WeaponSelecion::RightBtnPressed() {
    menuClick();
    currentGun = std::max(std::min(currentGun + 1, static_cast<int>(allGuns.size()) - 1), 0);
    CheckWeeaponStatus();
}

void WeaponSelecion::ChangeWeaponByIndex(int index) {
    menuClick();
    if (!inList(index, allGuns.size())) {
        engine::Debug::Logf("WeaponSelecion: no gun {} (the list has {}), ignored", index, allGuns.size());
        return;
    }
    currentGun = index;
    CheckWeeaponStatus();
}

void WeaponSelecion::CheckWeeaponStatus() {
    showGun();
    if (currentGun == 0) {
        isLocked = false;
    } else if (currentGun == 1) {
        isLocked = SavedKeys::Gun2UnlockFlag.Get(0) != 1;
    } else if (currentGun == 2) {
        isLocked = SavedKeys::Gun3UnlockFlag.Get(0) != 1;
    }
    if (isLocked) {
        nextBtn->SetActive(false);
        VideoBtn->SetActive(true);
        return;
    }
    nextBtn->SetActive(true);
    VideoBtn->SetActive(false);
    // Showing an unlocked gun is choosing it.
    SavedKeys::gun_Selected.Set(currentGun);
}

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

void WeaponSelecion::WatchVideoToUnlockGuns() {
    menuClick();
    if (engine::Application::isEditor()) {
        UnlockSelectedGun();
        return;
    }
    // The unlock comes through the reward-complete callback, once the video has been watched to its end.
    QuillonAdsHelperClass::ShowRewardedVideo();
}

void WeaponSelecion::UnlockSelectedGun() {
    if (currentGun == 2) {
        SavedKeys::Gun3UnlockFlag.Set(1);
    } else if (currentGun == 1) {
        SavedKeys::Gun2UnlockFlag.Set(1);
    }
    nextBtn->SetActive(true);
    VideoBtn->SetActive(false);
    SavedKeys::gun_Selected.Set(currentGun);
}

} // namespace hg::game
