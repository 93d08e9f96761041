#include "game/menu/MenuScene.h"

#include "engine/core/Time.h"

namespace hg::test {
namespace {

using game::LoadingScene;
using game::SavedKeys;

class LoadingScreen : public MenuSceneFixture {
protected:
    // Through the play flow to the loading panel; the frame that opens it is its first.
    void OpenLoading() {
        OpenMenu();
        m.main->ButtonClicked("Play");
        m.stage->NextBtnPressed();
        m.weapon->NextBtnPressed();
        step(1);
    }
    int TipShown() {
        int shown = -1;
        for (int i = 0; i < static_cast<int>(m.tips.size()); ++i) {
            if (Active(m.tips[i])) {
                EXPECT_EQ(shown, -1) << "two tips shown";
                shown = i;
            }
        }
        return shown;
    }
    // Runs until the menu is replaced; the scene that replaced it.
    std::string LoadedScene() {
        for (int i = 0; i < 600 && world.scenes().ActiveSceneName() == "MainMenu"; ++i) {
            step(1);
        }
        return world.scenes().ActiveSceneName();
    }
};

TEST_F(LoadingScreen, TipsRotateEverySecondInOrderFromTheFirstFrame) {
    OpenMenu();
    m.loading->sceneStartDelay = 10.0f; // the level would replace the menu after 3 s
    m.main->ButtonClicked("Play");
    m.stage->NextBtnPressed();
    m.weapon->NextBtnPressed();
    step(1);
    std::vector<int> shown{TipShown()};
    world.RunFor(0.5); // between the changes
    EXPECT_EQ(TipShown(), 0);
    for (int s = 0; s < 7; ++s) {
        world.RunFor(1.0);
        shown.push_back(TipShown());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
}

TEST_F(LoadingScreen, NothingLoadsBeforeTheDelayThenTheSavedLandscapesLevelLoads) {
    SavedKeys::EnvironmentPref.Set(1);
    OpenLoading();
    world.RunFor(2.9);
    EXPECT_FALSE(world.scenes().LoadPending());
    EXPECT_FLOAT_EQ(m.fillBar->FillAmount(), 1.0f);
    EXPECT_EQ(m.percent->text, "--");
    world.RunFor(0.2);
    EXPECT_TRUE(world.scenes().LoadPending());
    EXPECT_EQ(LoadedScene(), "Level2");
}

TEST_F(LoadingScreen, StartsAtNormalSpeed) {
    OpenMenu();
    m.main->ButtonClicked("Play");
    m.stage->NextBtnPressed();
    engine::Time::SetTimeScale(0.5f);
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
    OpenLoading();
    world.RunFor(3.0);
    ASSERT_TRUE(world.scenes().LoadPending());
    std::vector<std::pair<float, std::string>> seen;
    while (world.scenes().ActiveSceneName() == "MainMenu") {
        step(1);
        if (world.scenes().ActiveSceneName() == "MainMenu") {
            seen.emplace_back(m.fillBar->FillAmount(), m.percent->text);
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
    EXPECT_EQ(world.scenes().ActiveSceneName(), "Level1");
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
        OpenMenu();
        m.loading->next_Scene = c.scenes;
        world.log().Clear();
        m.main->ButtonClicked("Play");
        m.stage->NextBtnPressed();
        m.weapon->NextBtnPressed();
        world.RunFor(3.1);
        EXPECT_TRUE(Logged(c.log));
        EXPECT_TRUE(world.scenes().LoadPending());
        if (c.loads == "MainMenu") {
            // The menu comes back fresh: its main screen, not the loading panel.
            for (int i = 0; i < 30 && world.scenes().LoadPending(); ++i) {
                step(1);
            }
            step(1);
            EXPECT_TRUE(Active(&m.screen("main")));
            EXPECT_FALSE(Active(&m.screen("loading")));
        } else {
            EXPECT_EQ(LoadedScene(), c.loads);
        }
    }
}

} // namespace
} // namespace hg::test
