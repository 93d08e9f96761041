#include "game/menu/MenuScene.h"

#include "engine/render/RenderSettings.h"

#include <optional>

namespace hg::test {
namespace {

using game::hub;
using game::SavedKeys;

class StageScreen : public MenuSceneFixture {
protected:
    void openStages() {
        openMenu();
        m.main->ButtonClicked("Play");
        clearSounds();
    }
    // The stage shown: its number in the label, and the one display animal that is active and orbited.
    void expectShown(int stage) {
        EXPECT_EQ(m.stageName->text, std::to_string(stage));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(active(m.stageAnimals[i]), i == stage - 1) << "animal " << i;
        }
        EXPECT_EQ(m.stageCam->camTarget.get(), m.stageAnimals[stage - 1]);
    }
    void expectLocked(bool locked) {
        EXPECT_EQ(active(m.stageNext), !locked);
        EXPECT_EQ(active(m.stageLock), locked);
    }
    void expectLandscape(int index) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(active(m.environments[i]), i == index) << "landscape " << i;
        }
        EXPECT_EQ(engine::RenderSettings::skybox(), m.skies[index]);
    }
};

TEST(StageScreenOpening, OpensOnTheHighestUnlockedStage) {
    struct Case {
        std::optional<int> stage2, stage3;
        int opensOn;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 1}, {0, 0, 1}, {1, 0, 2}, {1, 1, 3}, {0, 1, 3}, {2, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage2.value_or(-9) << "/" << c.stage3.value_or(-9));
        TestWorld fresh; // a fresh store per case
        MenuObjects objects;
        auto empty = [](engine::World&) {};
        fresh.scenes().setBuildList(
            {{"MainMenu", [&objects](engine::World& w) { buildMenuScene(w, objects); }}, {"Level1", empty}});
        if (c.stage2) {
            SavedKeys::Stage2UnlockFlag.Set(*c.stage2);
        }
        if (c.stage3) {
            SavedKeys::Stage3UnlockFlag.Set(*c.stage3);
        }
        fresh.scenes().LoadScene("MainMenu");
        fresh.step(2);
        objects.main->ButtonClicked("Play");
        EXPECT_EQ(objects.stageName->text, std::to_string(c.opensOn));
        EXPECT_TRUE(objects.stageAnimals[c.opensOn - 1]->activeInHierarchy());
        EXPECT_EQ(objects.stageCam->camTarget.get(), objects.stageAnimals[c.opensOn - 1]);
        EXPECT_TRUE(objects.stageContainer->activeInHierarchy());
        EXPECT_TRUE(objects.stageNext->activeInHierarchy());
        EXPECT_FALSE(objects.stageLock->activeInHierarchy());
        EXPECT_EQ(hub().currStage, c.opensOn - 1);
        // Missing flags are created locked.
        EXPECT_EQ(SavedKeys::Stage2UnlockFlag.Get(-1), c.stage2.value_or(0));
        EXPECT_EQ(SavedKeys::Stage3UnlockFlag.Get(-1), c.stage3.value_or(0));
    }
}

TEST_F(StageScreen, FreshInstallShowsLaterStagesLockedAndKeepsStageOneChosen) {
    openStages();
    expectShown(1);
    m.stage->RightBtnPressed();
    expectShown(2);
    expectLocked(true);
    EXPECT_EQ(hub().currStage, 0);
    m.stage->RightBtnPressed();
    expectShown(3);
    expectLocked(true);
    // The last stage: the arrow stays and still updates (click, label, camera).
    m.stage->RightBtnPressed();
    expectShown(3);
    EXPECT_EQ(clicks(), 3);
    m.stage->LeftBtnPrss();
    m.stage->LeftBtnPrss();
    expectShown(1);
    expectLocked(false);
    EXPECT_EQ(hub().currStage, 0);
}

TEST_F(StageScreen, ArrowsStopAtTheEndsAndUnlockedStagesBecomeTheChoice) {
    SavedKeys::Stage2UnlockFlag.Set(1);
    SavedKeys::Stage3UnlockFlag.Set(1);
    openStages();
    expectShown(3);
    m.stage->LeftBtnPrss();
    expectShown(2);
    EXPECT_EQ(hub().currStage, 1);
    m.stage->LeftBtnPrss();
    m.stage->LeftBtnPrss();
    expectShown(1);
    expectLocked(false);
    EXPECT_EQ(hub().currStage, 0);
}

TEST_F(StageScreen, StageThreeUnlockedAloneLeavesStageTwoLocked) {
    SavedKeys::Stage3UnlockFlag.Set(1);
    openStages();
    expectShown(3);
    EXPECT_EQ(hub().currStage, 2);
    m.stage->LeftBtnPrss();
    expectShown(2);
    expectLocked(true);
    EXPECT_EQ(hub().currStage, 2);
}

TEST_F(StageScreen, LeavingWhileLockedRestoresTheButtonsAndHidesTheDisplay) {
    openStages();
    m.stage->RightBtnPressed();
    m.bar->BackBtnPressed();
    EXPECT_FALSE(active(&m.screen("stage")));
    EXPECT_TRUE(m.stageNext->activeSelf());
    EXPECT_FALSE(m.stageLock->activeSelf());
    EXPECT_FALSE(active(m.stageContainer));
}

TEST_F(StageScreen, ChosenLandscapeIsSavedAtOnceAndShownAgainOnReturn) {
    openStages();
    expectLandscape(0);
    m.stage->SelectEnvironment(2);
    EXPECT_EQ(SavedKeys::EnvironmentPref.Get(-1), 2);
    expectLandscape(2);
    EXPECT_EQ(clicks(), 1);
    m.bar->BackBtnPressed();
    m.main->ButtonClicked("Play");
    expectLandscape(2);
    // A fresh menu scene opens on the saved landscape too.
    openMenu();
    m.main->ButtonClicked("Play");
    expectLandscape(2);
}

TEST_F(StageScreen, LandscapeOutsideTheListIsIgnoredAndLogged) {
    openStages();
    m.stage->SelectEnvironment(1);
    for (int bad : {3, -1, 100}) {
        SCOPED_TRACE(bad);
        world.log().clear();
        m.stage->SelectEnvironment(bad);
        EXPECT_TRUE(logged("StageSelection: no landscape " + std::to_string(bad)));
        EXPECT_EQ(SavedKeys::EnvironmentPref.Get(-1), 1);
        expectLandscape(1);
    }
}

TEST_F(StageScreen, SavedLandscapeOutsideTheListOpensTheFirstAndIsLogged) {
    for (int bad : {3, -2}) {
        SCOPED_TRACE(bad);
        SavedKeys::EnvironmentPref.Set(bad);
        openStages();
        expectLandscape(0);
        EXPECT_TRUE(logged("StageSelection: saved EnvironmentPref " + std::to_string(bad)));
        expectShown(1);
    }
}

} // namespace
} // namespace hg::test
