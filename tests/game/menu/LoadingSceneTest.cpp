#include "game/menu/MenuScene.h"

#include "engine/core/Time.h"

namespace hg::test {
namespace {

using game::LoadingScene;
using game::SavedKeys;

class LoadingScreen : public MenuSceneFixture {
protected:
    // Through the play flow to the loading panel; the frame that opens it is its first.
    void openLoading() {
        openMenu();
        m.main->ButtonClicked("Play");
        m.stage->NextBtnPressed();
        m.weapon->NextBtnPressed();
        step(1);
    }
    int tipShown() {
        int shown = -1;
        for (int i = 0; i < static_cast<int>(m.tips.size()); ++i) {
            if (active(m.tips[i])) {
                EXPECT_EQ(shown, -1) << "two tips shown";
                shown = i;
            }
        }
        return shown;
    }
    // Runs until the menu is replaced; the scene that replaced it.
    std::string loadedScene() {
        for (int i = 0; i < 600 && world.scenes().activeSceneName() == "MainMenu"; ++i) {
            step(1);
        }
        return world.scenes().activeSceneName();
    }
};

TEST_F(LoadingScreen, TipsRotateEverySecondInOrderFromTheFirstFrame) {
    openMenu();
    m.loading->sceneStartDelay = 10.0f; // the level would replace the menu after 3 s
    m.main->ButtonClicked("Play");
    m.stage->NextBtnPressed();
    m.weapon->NextBtnPressed();
    step(1);
    std::vector<int> shown{tipShown()};
    world.runFor(0.5); // between the changes
    EXPECT_EQ(tipShown(), 0);
    for (int s = 0; s < 7; ++s) {
        world.runFor(1.0);
        shown.push_back(tipShown());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
}

TEST_F(LoadingScreen, NothingLoadsBeforeTheDelayThenTheSavedLandscapesLevelLoads) {
    SavedKeys::EnvironmentPref.Set(1);
    openLoading();
    world.runFor(2.9);
    EXPECT_FALSE(world.scenes().loadPending());
    EXPECT_FLOAT_EQ(m.fillBar->fillAmount(), 1.0f);
    EXPECT_EQ(m.percent->text, "--");
    world.runFor(0.2);
    EXPECT_TRUE(world.scenes().loadPending());
    EXPECT_EQ(loadedScene(), "Level2");
}

TEST_F(LoadingScreen, StartsAtNormalSpeed) {
    openMenu();
    m.main->ButtonClicked("Play");
    m.stage->NextBtnPressed();
    engine::Time::setTimeScale(0.5f);
    m.weapon->NextBtnPressed();
    step(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(LoadingLabel, WholePercentWithHalvesToTheEvenNeighbour) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0 %"},  {0.125f, "12 %"}, {0.375f, "38 %"},  {0.45f, "45 %"},
        {0.9f, "90 %"}, {0.994f, "99 %"}, {0.995f, "100 %"}, {1.0f, "100 %"},
    };
    for (const auto& [progress, label] : cases) {
        EXPECT_EQ(LoadingScene::ProgressText(progress), label) << progress;
    }
}

// The bar and the label follow the scene manager's load as it goes.
TEST_F(LoadingScreen, BarAndLabelFollowTheLoad) {
    world.scenes().asyncFrames = 36; // 0.025 of progress per frame: 0.125 after 5 frames, 0.375 after 15
    openLoading();
    world.runFor(3.0);
    ASSERT_TRUE(world.scenes().loadPending());
    std::vector<std::pair<float, std::string>> seen;
    while (world.scenes().activeSceneName() == "MainMenu") {
        step(1);
        if (world.scenes().activeSceneName() == "MainMenu") {
            seen.emplace_back(m.fillBar->fillAmount(), m.percent->text);
        }
    }
    const auto has = [&](float fill, const std::string& label) {
        for (const auto& s : seen) {
            if (std::abs(s.first - fill) < 1e-6f && s.second == label) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has(0.125f, "12 %"));
    EXPECT_TRUE(has(0.375f, "38 %"));
    EXPECT_EQ(world.scenes().activeSceneName(), "Level1");
}

// A saved landscape without a level scene would leave the player on the loading screen: the first
// landscape's level loads instead, or the menu when that has no scene either.
TEST_F(LoadingScreen, LandscapeWithoutALevelSceneFallsBackAndSaysSo) {
    struct Case {
        int saved;
        std::vector<std::string> scenes;
        std::string loads;
        std::string log;
    };
    const Case cases[] = {
        {3, {"Level1", "Level2", "Level3"}, "Level1", "no level scene for landscape 3, loading landscape 0"},
        {-1,
         {"Level1", "Level2", "Level3"},
         "Level1",
         "no level scene for landscape -1, loading landscape 0"},
        {1, {"Level3", "", "Level2"}, "Level3", "no level scene for landscape 1, loading landscape 0"},
        {1, {"", ""}, "MainMenu", "nor for landscape 0, back to MainMenu"},
        {0, {}, "MainMenu", "nor for landscape 0, back to MainMenu"},
        {0, {"Level9"}, "MainMenu", "Level9 cannot be loaded, back to MainMenu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        SavedKeys::EnvironmentPref.Set(c.saved);
        openMenu();
        m.loading->next_Scene = c.scenes;
        world.log().clear();
        m.main->ButtonClicked("Play");
        m.stage->NextBtnPressed();
        m.weapon->NextBtnPressed();
        world.runFor(3.1);
        EXPECT_TRUE(logged(c.log));
        EXPECT_TRUE(world.scenes().loadPending());
        if (c.loads == "MainMenu") {
            // The menu comes back fresh: its main screen, not the loading panel.
            for (int i = 0; i < 30 && world.scenes().loadPending(); ++i) {
                step(1);
            }
            step(1);
            EXPECT_TRUE(active(&m.screen("main")));
            EXPECT_FALSE(active(&m.screen("loading")));
        } else {
            EXPECT_EQ(loadedScene(), c.loads);
        }
    }
}

} // namespace
} // namespace hg::test
