// What the menu scene holds, checked on the built scene: every screen's component bound to its displays and
// buttons, the landscape shown on opening, and where the levels keep their ads.
#include "content/BuildList.h"
#include "content/levels/PlayerRig.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/MyAdsManager.h"
#include "game/menu/BulletSelection.h"
#include "game/menu/LoadingScene.h"
#include "game/menu/StageSelection.h"
#include "game/menu/TopBar.h"
#include "game/menu/WeaponSelecion.h"
#include "game/shooting/CameraRotate.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace hg::test {
namespace {

using engine::GameObject;
using engine::Ref;

template <class T> T& only(TestWorld& w) {
    std::vector<T*> found;
    for (const auto& g : w.objects()) {
        if (auto* c = g->GetComponent<T>()) {
            found.push_back(c);
        }
    }
    EXPECT_EQ(found.size(), 1u);
    return *found.front();
}

bool allAlive(const std::vector<Ref<GameObject>>& list) {
    for (const auto& r : list) {
        if (!r.alive()) {
            return false;
        }
    }
    return true;
}

class MenuContent : public ::testing::Test {
protected:
    void load(std::optional<int> savedLandscape = std::nullopt) {
        world.scenes().setBuildList(content::buildList("main"));
        if (savedLandscape) {
            world.service<engine::PrefsService>().store().setInt("EnvironmentPref", *savedLandscape);
        }
        ASSERT_TRUE(world.scenes().LoadScene("MainMenu"));
        world.step(2);
    }
    TestWorld world;
};

TEST_F(MenuContent, EveryScreenIsBoundToItsDisplaysAndTheLoadingScreenToTheLevels) {
    load();
    auto& bar = only<game::TopBar>(world);
    for (const auto* panel :
         {&bar.mainMenuScreen, &bar.stageSelectionScreen, &bar.weaponSelectionScreen, &bar.SettingScreen,
          &bar.ExitPanel, &bar.LoadingScreen, &bar.settingBtn, &bar.Exitbtn}) {
        EXPECT_TRUE(panel->alive());
    }

    auto& stage = only<game::StageSelection>(world);
    EXPECT_EQ(stage.stageAnimal.size(), 3u);
    EXPECT_TRUE(allAlive(stage.stageAnimal));
    EXPECT_EQ(stage.environments.size(), 3u);
    EXPECT_TRUE(allAlive(stage.environments));
    EXPECT_EQ(stage.skyboxMat.size(), stage.environments.size());
    EXPECT_TRUE(stage.stageCam.alive() && stage.nextBtn.alive() && stage.LockBtn.alive());

    auto& weapon = only<game::WeaponSelecion>(world);
    EXPECT_EQ(weapon.allGuns.size(), std::size(content::kWeaponNames));
    EXPECT_TRUE(allAlive(weapon.allGuns));

    // One bullet on show per last-bullet template of the levels.
    auto& bullet = only<game::BulletSelection>(world);
    EXPECT_EQ(bullet.bullets.size(), content::makeLastBulletPrefabs().size());
    EXPECT_TRUE(allAlive(bullet.bullets));

    auto& loading = only<game::LoadingScene>(world);
    EXPECT_EQ(loading.next_Scene, (std::vector<std::string>{"Level1", "Level2", "Level3"}));
    EXPECT_GE(loading.tips.size(), 3u);
    for (const auto& tip : loading.tips) {
        EXPECT_FALSE(tip->activeSelf()) << tip->name << ": the screen shows its tips one at a time";
    }
    EXPECT_TRUE(loading.fillBar.alive() && loading.ref_loadingBarText.alive());
}

struct LandscapeCase {
    const char* name;
    std::optional<int> saved;
    int shown;
};

class MenuLandscape : public MenuContent, public ::testing::WithParamInterface<LandscapeCase> {};

TEST_P(MenuLandscape, TheMenuOpensOnTheSavedLandscapeAlone) {
    load(GetParam().saved);
    const auto& stage = only<game::StageSelection>(world);
    for (std::size_t i = 0; i < stage.environments.size(); ++i) {
        EXPECT_EQ(stage.environments[i]->activeSelf(), static_cast<int>(i) == GetParam().shown) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuLandscape,
                         ::testing::Values(LandscapeCase{"FreshInstall", std::nullopt, 0},
                                           LandscapeCase{"Snow", 1, 1}, LandscapeCase{"Desert", 2, 2},
                                           LandscapeCase{"PastTheList", 7, 0},
                                           LandscapeCase{"Negative", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A level's ads come with its result screens only, never while a wave is played.
TEST_F(MenuContent, ALevelKeepsItsAdsUnderItsResultScreens) {
    world.scenes().setBuildList(content::buildList("main"));
    ASSERT_TRUE(world.scenes().LoadScene("Level1"));
    world.step(2);
    int managers = 0;
    for (const auto& g : world.objects()) {
        if (!g->GetComponent<game::MyAdsManager>()) {
            continue;
        }
        ++managers;
        const engine::Transform* t = &g->transform();
        while (t->parent()) {
            t = t->parent();
        }
        const std::string& root = t->gameObject().name;
        EXPECT_TRUE(root == "WinScreen" || root == "FailScreen") << "an ads manager under " << root;
        EXPECT_FALSE(g->activeInHierarchy());
    }
    EXPECT_EQ(managers, 2);
}

} // namespace
} // namespace hg::test
