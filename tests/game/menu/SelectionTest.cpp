#include "game/menu/MenuScene.h"

#include "engine/ads/AdsSdk.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/app/Application.h"
#include "game/ads/AdPlugin.h"
#include "game/ads/QuillonAdsHelperClass.h"

namespace hg::test {
namespace {

using game::SavedKeys;

// The menu with the ad plug-in that the start-up scene leaves behind, its rewarded video loaded.
class SelectionScreens : public MenuSceneFixture {
protected:
    void startAds() {
        auto& plugin = world.CreateGameObject("AdPlugin").AddComponent<game::AdPlugin>();
        plugin.Initialize(true);
        world.runFor(1.0);
        ASSERT_TRUE(game::QuillonAdsHelperClass::IsRewardedAvailable());
    }
    void openWeapons() {
        openMenu();
        m.main->ButtonClicked("GunSelection");
        clearSounds();
    }
    void openBullets() {
        m.bullet->gameObject().SetActive(true);
        clearSounds();
    }
    // Plays the rewarded video for `seconds` and closes it; false when no video came up.
    bool watch(float seconds) {
        auto& sdk = world.service<engine::AdsSdk>();
        if (!sdk.shownAd()) {
            return false;
        }
        world.runFor(seconds);
        sdk.shownAd()->Close();
        step(1);
        return true;
    }
    int gunShown() { return shown(m.guns); }
    int bulletShown() { return shown(m.bullets); }
    int shown(const std::vector<GameObject*>& models) {
        int at = -1;
        for (int i = 0; i < static_cast<int>(models.size()); ++i) {
            if (active(models[i])) {
                EXPECT_EQ(at, -1) << "two models shown";
                at = i;
            }
        }
        return at;
    }
    // Locked: the video button in place of the confirm button.
    void expectGunLocked(bool locked) {
        EXPECT_EQ(active(m.gunNext), !locked);
        EXPECT_EQ(active(m.gunVideo), locked);
    }
    void expectBulletLocked(bool locked) {
        EXPECT_EQ(active(m.bulletSelect), !locked);
        EXPECT_EQ(active(m.bulletVideo), locked);
    }
};

TEST_F(SelectionScreens, FreshInstallShowsTheFirstGunAndLocksTheOthers) {
    openWeapons();
    EXPECT_EQ(gunShown(), 0);
    EXPECT_TRUE(active(m.gunContainer));
    expectGunLocked(false);
    EXPECT_EQ(SavedKeys::Gun2UnlockFlag.Get(-1), 0);
    EXPECT_EQ(SavedKeys::Gun3UnlockFlag.Get(-1), 0);
    m.weapon->RightBtnPressed();
    EXPECT_EQ(gunShown(), 1);
    expectGunLocked(true);
    EXPECT_EQ(SavedKeys::gun_Selected.Get(0), 0);
    m.weapon->RightBtnPressed();
    m.weapon->RightBtnPressed(); // no wrap-around
    EXPECT_EQ(gunShown(), 2);
    expectGunLocked(true);
    m.weapon->LeftBtnPrss();
    m.weapon->LeftBtnPrss();
    m.weapon->LeftBtnPrss();
    EXPECT_EQ(gunShown(), 0);
    expectGunLocked(false);
    EXPECT_EQ(SavedKeys::gun_Selected.Get(-1), 0);
    EXPECT_EQ(clicks(), 6);
}

TEST_F(SelectionScreens, ShowingAnUnlockedGunChoosesItAndLeavingOnALockedOneKeepsTheLastChoice) {
    SavedKeys::Gun2UnlockFlag.Set(1);
    openWeapons();
    m.weapon->ChangeWeaponByIndex(1);
    EXPECT_EQ(SavedKeys::gun_Selected.Get(-1), 1);
    expectGunLocked(false);
    m.weapon->ChangeWeaponByIndex(2);
    expectGunLocked(true);
    m.bar->BackBtnPressed();
    EXPECT_EQ(SavedKeys::gun_Selected.Get(-1), 1);
    EXPECT_TRUE(m.gunNext->activeSelf());
    EXPECT_FALSE(m.gunVideo->activeSelf());
    EXPECT_FALSE(active(m.gunContainer));
    // Back on the screen: the saved gun, confirmable.
    m.main->ButtonClicked("GunSelection");
    EXPECT_EQ(gunShown(), 1);
    expectGunLocked(false);
}

struct UnlockCase {
    const char* name;
    bool development;
    bool ads;
    float watchSeconds; // 0: no video expected
    bool unlocked;
};
const UnlockCase kUnlockCases[] = {
    {"development", true, false, 0.0f, true},
    {"watched_to_the_end", false, true, 5.5f, true},
    {"closed_early", false, true, 2.0f, false},
    {"no_ad_plugin", false, false, 0.0f, false},
};

class SelectionVideoUnlock : public SelectionScreens, public testing::WithParamInterface<UnlockCase> {
protected:
    void SetUp() override {
        engine::Application::setDevelopment(GetParam().development);
        if (GetParam().ads) {
            startAds();
        }
    }
    void watchOrNot() {
        if (GetParam().watchSeconds > 0.0f) {
            EXPECT_TRUE(watch(GetParam().watchSeconds));
        } else {
            EXPECT_FALSE(watch(0.0f)) << "no video should have come up";
        }
    }
};

// Gun 2 shown with its video button: the development flag unlocks at once; on a device only a video watched
// to its end does, when the player closes it. The reward is heard when it is paid, never for a video cut
// short.
TEST_P(SelectionVideoUnlock, GunShownIsUnlockedAndChosen) {
    const bool unlocked = GetParam().unlocked;
    openWeapons();
    m.weapon->ChangeWeaponByIndex(2);
    m.weapon->WatchVideoToUnlockGuns();
    watchOrNot();
    EXPECT_EQ(heard("reward"), unlocked ? 1 : 0);
    EXPECT_EQ(SavedKeys::Gun3UnlockFlag.Get(-1), unlocked ? 1 : 0);
    EXPECT_EQ(SavedKeys::gun_Selected.Get(0), unlocked ? 2 : 0);
    EXPECT_EQ(gunShown(), 2);
    expectGunLocked(!unlocked);
    EXPECT_EQ(SavedKeys::Gun2UnlockFlag.Get(-1), 0);
    m.weapon->LeftBtnPrss();
    expectGunLocked(true);
}

TEST_P(SelectionVideoUnlock, BulletShownIsUnlockedAndChosen) {
    const bool unlocked = GetParam().unlocked;
    openMenu();
    openBullets();
    m.bullet->ChangeWeaponByIndex(3);
    expectBulletLocked(true);
    m.bullet->WatchVideoToUnlockGuns();
    watchOrNot();
    EXPECT_EQ(SavedKeys::BulletInfo.Get(3, -1), unlocked ? 1 : -1);
    EXPECT_EQ(SavedKeys::BulletData.Get(-1), unlocked ? 3 : -1);
    EXPECT_EQ(bulletShown(), 3);
    expectBulletLocked(!unlocked);
}

INSTANTIATE_TEST_SUITE_P(Menu, SelectionVideoUnlock, testing::ValuesIn(kUnlockCases),
                         [](const testing::TestParamInfo<UnlockCase>& i) {
                             return std::string(i.param.name);
                         });

// One video unlocks the model shown on every selection screen up at the time, and none on a closed screen.
TEST_F(SelectionScreens, RewardGoesToEveryScreenThatIsUp) {
    startAds();
    openWeapons();
    openBullets();
    m.bullet->ChangeWeaponByIndex(2);
    m.bullet->WatchVideoToUnlockGuns();
    ASSERT_TRUE(watch(5.5f));
    EXPECT_EQ(SavedKeys::BulletInfo.Get(2, 0), 1);
    EXPECT_EQ(SavedKeys::BulletData.Get(-1), 2);
    // The weapon screen showed gun 0: no flag, gun 0 saved again.
    EXPECT_EQ(SavedKeys::gun_Selected.Get(-1), 0);
    EXPECT_EQ(SavedKeys::Gun2UnlockFlag.Get(-1), 0);
    EXPECT_EQ(SavedKeys::Gun3UnlockFlag.Get(-1), 0);

    // Gun 1 shown, then the weapon screen closed: the next video is only the bullet screen's.
    m.weapon->RightBtnPressed();
    m.bar->BackBtnPressed();
    ASSERT_FALSE(active(&m.screen("weapon")));
    world.runFor(1.0); // the plug-in asks for the next video when one closes
    m.bullet->ChangeWeaponByIndex(1);
    m.bullet->WatchVideoToUnlockGuns();
    ASSERT_TRUE(watch(5.5f));
    EXPECT_EQ(SavedKeys::BulletInfo.Get(1, 0), 1);
    EXPECT_EQ(SavedKeys::Gun2UnlockFlag.Get(-1), 0);
}

TEST_F(SelectionScreens, BulletScreenMarksTheCurrentBulletUnlockedAndSavesUnlockedOnesWhenShown) {
    SavedKeys::BulletInfo.Set(2, 1);
    openMenu();
    openBullets();
    EXPECT_EQ(SavedKeys::BulletInfo.Get(0, -1), 1);
    EXPECT_EQ(bulletShown(), 0);
    EXPECT_TRUE(active(m.bulletContainer));
    expectBulletLocked(false);
    m.bullet->RightBtnPressed();
    EXPECT_EQ(bulletShown(), 1);
    expectBulletLocked(true);
    EXPECT_EQ(SavedKeys::BulletData.Get(-1), -1);
    m.bullet->RightBtnPressed();
    expectBulletLocked(false);
    EXPECT_EQ(SavedKeys::BulletData.Get(-1), 2);
    m.bullet->RightBtnPressed();
    m.bullet->RightBtnPressed(); // the last one stays
    EXPECT_EQ(bulletShown(), 3);
    EXPECT_EQ(SavedKeys::BulletData.Get(-1), 2);
    EXPECT_EQ(clicks(), 4);
}

// The bullet screen's next closes only that screen, without a click; leaving on a locked bullet restores
// the buttons.
TEST_F(SelectionScreens, BulletNextClosesOnlyTheBulletScreenSilently) {
    openWeapons();
    openBullets();
    m.bullet->RightBtnPressed();
    clearSounds();
    m.bullet->NextBtnPressed();
    EXPECT_EQ(clicks(), 0);
    EXPECT_FALSE(active(&m.bullet->gameObject()));
    EXPECT_FALSE(active(m.bulletContainer));
    EXPECT_TRUE(m.bulletSelect->activeSelf());
    EXPECT_FALSE(m.bulletVideo->activeSelf());
    EXPECT_TRUE(active(&m.screen("weapon")));
    EXPECT_EQ(m.bar->panelStack.size(), 2u);
}

// The classic store saves guns as 1..3 in the same key; a saved index without a model must not leave the
// screens showing nothing.
TEST_F(SelectionScreens, SavedIndexWithoutAModelShowsTheFirstAndIsLogged) {
    struct Case {
        int gun, bullet;
    };
    for (const Case c : {Case{3, 4}, Case{-1, -7}}) {
        SCOPED_TRACE(c.gun);
        SavedKeys::gun_Selected.Set(c.gun);
        SavedKeys::BulletData.Set(c.bullet);
        world.log().clear();
        openWeapons();
        openBullets();
        EXPECT_EQ(gunShown(), 0);
        expectGunLocked(false);
        EXPECT_EQ(bulletShown(), 0);
        EXPECT_EQ(SavedKeys::BulletInfo.Get(0, -1), 1);
        EXPECT_TRUE(logged("WeaponSelecion: saved gun_Selected " + std::to_string(c.gun)));
        EXPECT_TRUE(logged("BulletSelection: saved BulletData " + std::to_string(c.bullet)));
        // Opening only shows: the other menu's value stays saved.
        EXPECT_EQ(SavedKeys::gun_Selected.Get(0), c.gun);
    }
}

TEST_F(SelectionScreens, IndexOutsideTheModelsIsIgnoredAndLogged) {
    SavedKeys::Gun2UnlockFlag.Set(1);
    SavedKeys::BulletInfo.Set(1, 1);
    openWeapons();
    openBullets();
    m.weapon->ChangeWeaponByIndex(1);
    m.bullet->ChangeWeaponByIndex(1);
    for (int bad : {3, 4, -1}) {
        SCOPED_TRACE(bad);
        world.log().clear();
        m.weapon->ChangeWeaponByIndex(bad);
        m.bullet->ChangeWeaponByIndex(bad == 3 ? 9 : bad);
        EXPECT_EQ(gunShown(), 1);
        EXPECT_EQ(bulletShown(), 1);
        EXPECT_EQ(SavedKeys::gun_Selected.Get(-1), 1);
        EXPECT_EQ(SavedKeys::BulletData.Get(-1), 1);
        EXPECT_TRUE(logged("WeaponSelecion: no gun " + std::to_string(bad)));
        EXPECT_TRUE(logged("BulletSelection: no bullet " + std::to_string(bad == 3 ? 9 : bad)));
    }
}

} // namespace
} // namespace hg::test
