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
    void StartAds() {
        auto& plugin = world.CreateGameObject("AdPlugin").AddComponent<game::AdPlugin>();
        plugin.Initialize(true);
        world.RunFor(1.0);
        ASSERT_TRUE(game::QuillonAdsHelperClass::IsRewardedAvailable());
    }
    void OpenWeapons() {
        OpenMenu();
        m.main->ButtonClicked("GunSelection");
        ClearSounds();
    }
    void OpenBullets() {
        m.bullet->gameObject().SetActive(true);
        ClearSounds();
    }
    // Plays the rewarded video for `seconds` and closes it; false when no video came up.
    bool watch(float seconds) {
        auto& sdk = world.service<engine::AdsSdk>();
        if (!sdk.ShownAd()) {
            return false;
        }
        world.RunFor(seconds);
        sdk.ShownAd()->Close();
        step(1);
        return true;
    }
    int GunShown() { return shown(m.guns); }
    int BulletShown() { return shown(m.bullets); }
    int shown(const std::vector<GameObject*>& models) {
        int at = -1;
        for (int i = 0; i < static_cast<int>(models.size()); ++i) {
            if (Active(models[i])) {
                EXPECT_EQ(at, -1) << "two models shown";
                at = i;
            }
        }
        return at;
    }
    // Locked: the video button in place of the confirm button.
    void ExpectGunLocked(bool locked) {
        EXPECT_EQ(Active(m.gunNext), !locked);
        EXPECT_EQ(Active(m.gunVideo), locked);
    }
    void ExpectBulletLocked(bool locked) {
        EXPECT_EQ(Active(m.bulletSelect), !locked);
        EXPECT_EQ(Active(m.bulletVideo), locked);
    }
};

TEST_F(SelectionScreens, FreshInstallShowsTheFirstGunAndLocksTheOthers) {
    OpenWeapons();
    EXPECT_EQ(GunShown(), 0);
    EXPECT_TRUE(Active(m.gunContainer));
    ExpectGunLocked(false);
    EXPECT_EQ(SavedKeys::Gun2UnlockFlag.Get(-1), 0);
    EXPECT_EQ(SavedKeys::Gun3UnlockFlag.Get(-1), 0);
    m.weapon->RightBtnPressed();
    EXPECT_EQ(GunShown(), 1);
    ExpectGunLocked(true);
    EXPECT_EQ(SavedKeys::gun_Selected.Get(0), 0);
    m.weapon->RightBtnPressed();
    m.weapon->RightBtnPressed(); // no wrap-around
    EXPECT_EQ(GunShown(), 2);
    ExpectGunLocked(true);
    m.weapon->LeftBtnPrss();
    m.weapon->LeftBtnPrss();
    m.weapon->LeftBtnPrss();
    EXPECT_EQ(GunShown(), 0);
    ExpectGunLocked(false);
    EXPECT_EQ(SavedKeys::gun_Selected.Get(-1), 0);
    EXPECT_EQ(Clicks(), 6);
}

TEST_F(SelectionScreens, ShowingAnUnlockedGunChoosesItAndLeavingOnALockedOneKeepsTheLastChoice) {
    SavedKeys::Gun2UnlockFlag.Set(1);
    OpenWeapons();
    m.weapon->ChangeWeaponByIndex(1);
    EXPECT_EQ(SavedKeys::gun_Selected.Get(-1), 1);
    ExpectGunLocked(false);
    m.weapon->ChangeWeaponByIndex(2);
    ExpectGunLocked(true);
    m.bar->BackBtnPressed();
    EXPECT_EQ(SavedKeys::gun_Selected.Get(-1), 1);
    EXPECT_TRUE(m.gunNext->activeSelf());
    EXPECT_FALSE(m.gunVideo->activeSelf());
    EXPECT_FALSE(Active(m.gunContainer));
    // Back on the screen: the saved gun, confirmable.
    m.main->ButtonClicked("GunSelection");
    EXPECT_EQ(GunShown(), 1);
    ExpectGunLocked(false);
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
        engine::Application::SetDevelopment(GetParam().development);
        if (GetParam().ads) {
            StartAds();
        }
    }
    void WatchOrNot() {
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
    OpenWeapons();
    m.weapon->ChangeWeaponByIndex(2);
    m.weapon->WatchVideoToUnlockGuns();
    WatchOrNot();
    EXPECT_EQ(Heard("reward"), unlocked ? 1 : 0);
    EXPECT_EQ(SavedKeys::Gun3UnlockFlag.Get(-1), unlocked ? 1 : 0);
    EXPECT_EQ(SavedKeys::gun_Selected.Get(0), unlocked ? 2 : 0);
    EXPECT_EQ(GunShown(), 2);
    ExpectGunLocked(!unlocked);
    EXPECT_EQ(SavedKeys::Gun2UnlockFlag.Get(-1), 0);
    m.weapon->LeftBtnPrss();
    ExpectGunLocked(true);
}

TEST_P(SelectionVideoUnlock, BulletShownIsUnlockedAndChosen) {
    const bool unlocked = GetParam().unlocked;
    OpenMenu();
    OpenBullets();
    m.bullet->ChangeWeaponByIndex(3);
    ExpectBulletLocked(true);
    m.bullet->WatchVideoToUnlockGuns();
    WatchOrNot();
    EXPECT_EQ(SavedKeys::BulletInfo.Get(3, -1), unlocked ? 1 : -1);
    EXPECT_EQ(SavedKeys::BulletData.Get(-1), unlocked ? 3 : -1);
    EXPECT_EQ(BulletShown(), 3);
    ExpectBulletLocked(!unlocked);
}

INSTANTIATE_TEST_SUITE_P(Menu, SelectionVideoUnlock, testing::ValuesIn(kUnlockCases),
                         [](const testing::TestParamInfo<UnlockCase>& i) {
                             return std::string(i.param.name);
                         });

// One video unlocks the model shown on every selection screen up at the time, and none on a closed screen.
TEST_F(SelectionScreens, RewardGoesToEveryScreenThatIsUp) {
    StartAds();
    OpenWeapons();
    OpenBullets();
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
    ASSERT_FALSE(Active(&m.screen("weapon")));
    world.RunFor(1.0); // the plug-in asks for the next video when one closes
    m.bullet->ChangeWeaponByIndex(1);
    m.bullet->WatchVideoToUnlockGuns();
    ASSERT_TRUE(watch(5.5f));
    EXPECT_EQ(SavedKeys::BulletInfo.Get(1, 0), 1);
    EXPECT_EQ(SavedKeys::Gun2UnlockFlag.Get(-1), 0);
}

TEST_F(SelectionScreens, BulletScreenMarksTheCurrentBulletUnlockedAndSavesUnlockedOnesWhenShown) {
    SavedKeys::BulletInfo.Set(2, 1);
    OpenMenu();
    OpenBullets();
    EXPECT_EQ(SavedKeys::BulletInfo.Get(0, -1), 1);
    EXPECT_EQ(BulletShown(), 0);
    EXPECT_TRUE(Active(m.bulletContainer));
    ExpectBulletLocked(false);
    m.bullet->RightBtnPressed();
    EXPECT_EQ(BulletShown(), 1);
    ExpectBulletLocked(true);
    EXPECT_EQ(SavedKeys::BulletData.Get(-1), -1);
    m.bullet->RightBtnPressed();
    ExpectBulletLocked(false);
    EXPECT_EQ(SavedKeys::BulletData.Get(-1), 2);
    m.bullet->RightBtnPressed();
    m.bullet->RightBtnPressed(); // the last one stays
    EXPECT_EQ(BulletShown(), 3);
    EXPECT_EQ(SavedKeys::BulletData.Get(-1), 2);
    EXPECT_EQ(Clicks(), 4);
}

// The bullet screen's next closes only that screen, without a click; leaving on a locked bullet restores
// the buttons.
TEST_F(SelectionScreens, BulletNextClosesOnlyTheBulletScreenSilently) {
    OpenWeapons();
    OpenBullets();
    m.bullet->RightBtnPressed();
    ClearSounds();
    m.bullet->NextBtnPressed();
    EXPECT_EQ(Clicks(), 0);
    EXPECT_FALSE(Active(&m.bullet->gameObject()));
    EXPECT_FALSE(Active(m.bulletContainer));
    EXPECT_TRUE(m.bulletSelect->activeSelf());
    EXPECT_FALSE(m.bulletVideo->activeSelf());
    EXPECT_TRUE(Active(&m.screen("weapon")));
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
        world.log().Clear();
        OpenWeapons();
        OpenBullets();
        EXPECT_EQ(GunShown(), 0);
        ExpectGunLocked(false);
        EXPECT_EQ(BulletShown(), 0);
        EXPECT_EQ(SavedKeys::BulletInfo.Get(0, -1), 1);
        EXPECT_TRUE(Logged("WeaponSelecion: saved gun_Selected " + std::to_string(c.gun)));
        EXPECT_TRUE(Logged("BulletSelection: saved BulletData " + std::to_string(c.bullet)));
        // Opening only shows: the other menu's value stays saved.
        EXPECT_EQ(SavedKeys::gun_Selected.Get(0), c.gun);
    }
}

TEST_F(SelectionScreens, IndexOutsideTheModelsIsIgnoredAndLogged) {
    SavedKeys::Gun2UnlockFlag.Set(1);
    SavedKeys::BulletInfo.Set(1, 1);
    OpenWeapons();
    OpenBullets();
    m.weapon->ChangeWeaponByIndex(1);
    m.bullet->ChangeWeaponByIndex(1);
    for (int bad : {3, 4, -1}) {
        SCOPED_TRACE(bad);
        world.log().Clear();
        m.weapon->ChangeWeaponByIndex(bad);
        m.bullet->ChangeWeaponByIndex(bad == 3 ? 9 : bad);
        EXPECT_EQ(GunShown(), 1);
        EXPECT_EQ(BulletShown(), 1);
        EXPECT_EQ(SavedKeys::gun_Selected.Get(-1), 1);
        EXPECT_EQ(SavedKeys::BulletData.Get(-1), 1);
        EXPECT_TRUE(Logged("WeaponSelecion: no gun " + std::to_string(bad)));
        EXPECT_TRUE(Logged("BulletSelection: no bullet " + std::to_string(bad == 3 ? 9 : bad)));
    }
}

} // namespace
} // namespace hg::test
