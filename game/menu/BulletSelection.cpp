#include "game/menu/BulletSelection.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdPlugin.h"
#include "game/ads/QuillonAdsHelperClass.h"
#include "game/menu/MenuHelpers.h"

#include <algorithm>

namespace hg::game {

const engine::MethodTable& BulletSelection::methods() {
    static const engine::MethodTable t =
        engine::MethodTable::of<BulletSelection>()
            .add("LeftBtnPrss", &BulletSelection::LeftBtnPrss)
            .add("RightBtnPressed", &BulletSelection::RightBtnPressed)
            .add("ChangeWeaponByIndex", &BulletSelection::ChangeWeaponByIndex)
            .add("NextBtnPressed", &BulletSelection::NextBtnPressed)
            .add("WatchVideoToUnlockGuns", &BulletSelection::WatchVideoToUnlockGuns);
    return t;
}

void BulletSelection::OnEnable() {
    // Rewards reach the screen only while it is up.
    if (AdPlugin* ads = AdPlugin::instance()) {
        ads->rewardComplete.add(this, &BulletSelection::UnlockSelectedBullet);
    }
    currentBullet =
        savedIndexOrFirst(SavedKeys::BulletData.Get(0), bullets.size(), "BulletData", "BulletSelection");
    bulletPref.Set(currentBullet, 1);
    showBullet();
    VideoBtn->SetActive(false);
    bulletContainer->SetActive(true);
}

void BulletSelection::OnDisable() {
    if (AdPlugin* ads = AdPlugin::instance()) {
        ads->rewardComplete.remove(this, &BulletSelection::UnlockSelectedBullet);
    }
    setActiveIfAlive(selectBtn, true);
    setActiveIfAlive(VideoBtn, false);
    setActiveIfAlive(bulletContainer, false);
}

void BulletSelection::showBullet() {
    for (auto& bullet : bullets) {
        bullet->SetActive(false);
    }
    if (inList(currentBullet, bullets.size())) {
        bullets[static_cast<std::size_t>(currentBullet)]->SetActive(true);
    }
}

void BulletSelection::LeftBtnPrss() {
    menuClick();
    currentBullet = std::max(currentBullet - 1, 0);
    CheckWeeaponStatus();
}

void BulletSelection::RightBtnPressed() {
    menuClick();
    currentBullet = std::max(std::min(currentBullet + 1, static_cast<int>(bullets.size()) - 1), 0);
    CheckWeeaponStatus();
}

void BulletSelection::ChangeWeaponByIndex(int index) {
    menuClick();
    if (!inList(index, bullets.size())) {
        engine::Debug::Logf("BulletSelection: no bullet {} (the list has {}), ignored", index,
                            bullets.size());
        return;
    }
    currentBullet = index;
    CheckWeeaponStatus();
}

void BulletSelection::CheckWeeaponStatus() {
    showBullet();
    isLocked = bulletPref.Get(currentBullet, 0) != 1;
    if (isLocked) {
        selectBtn->SetActive(false);
        VideoBtn->SetActive(true);
        return;
    }
    selectBtn->SetActive(true);
    VideoBtn->SetActive(false);
    // Showing an unlocked bullet is choosing it.
    SavedKeys::BulletData.Set(currentBullet);
}

void BulletSelection::NextBtnPressed() {
    gameObject().SetActive(false);
}

void BulletSelection::WatchVideoToUnlockGuns() {
    menuClick();
    if (engine::Application::isEditor()) {
        UnlockSelectedBullet();
        return;
    }
    // The unlock comes through the reward-complete callback, once the video has been watched to its end.
    QuillonAdsHelperClass::ShowRewardedVideo();
}

void BulletSelection::UnlockSelectedBullet() {
    bulletPref.Set(currentBullet, 1);
    selectBtn->SetActive(true);
    VideoBtn->SetActive(false);
    SavedKeys::BulletData.Set(currentBullet);
}

} // namespace hg::game
