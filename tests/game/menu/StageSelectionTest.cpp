/*
 * Checks stage selection: which stage the screen opens on, how the arrows move, when a stage
 * becomes the choice, and how the landscape is saved. Unlock flags and the landscape are put in
 * the store before the menu loads, then the screen is opened through the main menu's "Play". Two
 * things are tracked apart: the stage on display, read from label, animals and camera, and the
 * chosen stage in hub().currStage, which moves only to unlocked stages.
 */
#include "game/menu/MenuScene.h"

#include "engine/render/RenderSettings.h"

#include <optional>

namespace hg::test {
namespace {

using game::hub;
using game::SavedKeys;

class StageScreen : public MenuSceneFixture {
protected:
    void OpenStages() {
        OpenMenu();
        m.main->ButtonClicked("Play");
        ClearSounds();
    }
    // The stage shown: its number in the label, and the one display animal that is active and orbited.
    void ExpectShown(int stage) {
        // Stages are numbered from 1 but the lists from 0: stage 2 has the label "2" and the
        // animal at index 1. Only 1 to 3 are valid here.
        EXPECT_EQ(m.stageName->text, std::to_string(stage));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Active(m.stageAnimals[i]), i == stage - 1) << "animal " << i;
        }
        EXPECT_EQ(m.stageCam->camTarget.get(), m.stageAnimals[stage - 1]);
    }
    // The two buttons take turns: exactly one of them is visible while the screen is open.
    void ExpectLocked(bool locked) {
        EXPECT_EQ(Active(m.stageNext), !locked);
        EXPECT_EQ(Active(m.stageLock), locked);
    }
    void ExpectLandscape(int index) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Active(m.environments[i]), i == index) << "landscape " << i;
        }
        // Landscape and sky share one index, so choosing 2 must bring up both environment 2 and
        // sky 2.
        EXPECT_EQ(engine::RenderSettings::Skybox(), m.skies[index]);
    }
};

// Uses plain TEST because each case needs its own world, while a fixture would give one world to
// the whole loop.
TEST(StageScreenOpening, OpensOnTheHighestUnlockedStage) {
    struct Case {
        std::optional<int> stage2, stage3;
        int opensOn;
    };
    // Stage 3 unlocked alone still opens on 3. Only the value 1 counts as unlocked, so flags of 2
    // and 2 open on stage 1.
    const Case cases[] = {
        {std::nullopt, std::nullopt, 1}, {0, 0, 1}, {1, 0, 2}, {1, 1, 3}, {0, 1, 3}, {2, 2, 1},
    };
    for (const auto& c : cases) {
        // Here -9 only marks a missing flag in the failure message; it is never saved.
        SCOPED_TRACE(testing::Message() << c.stage2.value_or(-9) << "/" << c.stage3.value_or(-9));
        TestWorld fresh; // a fresh store per case
        MenuObjects objects;
        auto empty = [](engine::World&) {};
        fresh.scenes().SetBuildList(
            {{"MainMenu", [&objects](engine::World& w) { buildMenuScene(w, objects); }}, {"Level1", empty}});
        // Flags are set after the new world exists and before the scene loads. A missing one is
        // left unset, which is not the same case as a saved 0.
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
        // Flags that were already there keep their value, even a 2; only missing ones become 0.
        EXPECT_EQ(SavedKeys::Stage3UnlockFlag.Get(-1), c.stage3.value_or(0));
    }
}

TEST_F(StageScreen, FreshInstallShowsLaterStagesLockedAndKeepsStageOneChosen) {
    OpenStages();
    ExpectShown(1);
    m.stage->RightBtnPressed();
    ExpectShown(2);
    ExpectLocked(true);
    // Looking at a locked stage does not choose it, so the choice stays on index 0.
    EXPECT_EQ(hub().currStage, 0);
    m.stage->RightBtnPressed();
    ExpectShown(3);
    ExpectLocked(true);
    // The last stage: the arrow stays and still updates (click, label, camera).
    m.stage->RightBtnPressed();
    ExpectShown(3);
    EXPECT_EQ(Clicks(), 3);
    m.stage->LeftBtnPrss();
    m.stage->LeftBtnPrss();
    ExpectShown(1);
    ExpectLocked(false);
    EXPECT_EQ(hub().currStage, 0);
}

TEST_F(StageScreen, ArrowsStopAtTheEndsAndUnlockedStagesBecomeTheChoice) {
    SavedKeys::Stage2UnlockFlag.Set(1);
    SavedKeys::Stage3UnlockFlag.Set(1);
    OpenStages();
    ExpectShown(3);
    m.stage->LeftBtnPrss();
    ExpectShown(2);
    EXPECT_EQ(hub().currStage, 1);
    m.stage->LeftBtnPrss();
    // One press more than needed: from stage 3 the first two reach stage 1, and this one must
    // leave it there.
    m.stage->LeftBtnPrss();
    ExpectShown(1);
    ExpectLocked(false);
    EXPECT_EQ(hub().currStage, 0);
}

TEST_F(StageScreen, StageThreeUnlockedAloneLeavesStageTwoLocked) {
    SavedKeys::Stage3UnlockFlag.Set(1);
    OpenStages();
    ExpectShown(3);
    EXPECT_EQ(hub().currStage, 2);
    m.stage->LeftBtnPrss();
    ExpectShown(2);
    ExpectLocked(true);
    // Stage 2 is on display but locked, so the choice stays on stage 3, index 2.
    EXPECT_EQ(hub().currStage, 2);
}

TEST_F(StageScreen, LeavingWhileLockedRestoresTheButtonsAndHidesTheDisplay) {
    OpenStages();
    m.stage->RightBtnPressed();
    m.bar->BackBtnPressed();
    EXPECT_FALSE(Active(&m.screen("stage")));
    // The screen is closed, so both buttons are hidden in the hierarchy; only their own flags show
    // that the lock was undone.
    EXPECT_TRUE(m.stageNext->activeSelf());
    EXPECT_FALSE(m.stageLock->activeSelf());
    EXPECT_FALSE(Active(m.stageContainer));
}

TEST_F(StageScreen, ChosenLandscapeIsSavedAtOnceAndShownAgainOnReturn) {
    OpenStages();
    ExpectLandscape(0);
    m.stage->SelectEnvironment(2);
    EXPECT_EQ(SavedKeys::EnvironmentPref.Get(-1), 2);
    ExpectLandscape(2);
    // Just the landscape choice clicks, since OpenStages cleared the earlier sounds.
    EXPECT_EQ(Clicks(), 1);
    m.bar->BackBtnPressed();
    m.main->ButtonClicked("Play");
    ExpectLandscape(2);
    // A fresh menu scene opens on the saved landscape too.
    OpenMenu();
    m.main->ButtonClicked("Play");
    ExpectLandscape(2);
}

TEST_F(StageScreen, LandscapeOutsideTheListIsIgnoredAndLogged) {
    OpenStages();
    // Starts from 1 rather than 0, so that ignoring a bad index can be told from falling back to
    // the first landscape.
    m.stage->SelectEnvironment(1);
    for (int bad : {3, -1, 100}) {
        SCOPED_TRACE(bad);
        // Cleared on each pass, so the message found belongs to this index. With three landscapes,
        // 3 is the first one past the end.
        world.log().Clear();
        m.stage->SelectEnvironment(bad);
        EXPECT_TRUE(Logged("StageSelection: no landscape " + std::to_string(bad)));
        EXPECT_EQ(SavedKeys::EnvironmentPref.Get(-1), 1);
        ExpectLandscape(1);
    }
}

TEST_F(StageScreen, SavedLandscapeOutsideTheListOpensTheFirstAndIsLogged) {
    for (int bad : {3, -2}) {
        SCOPED_TRACE(bad);
        // OpenStages loads the menu anew on each pass, so each bad value is read from the store by
        // a new screen.
        SavedKeys::EnvironmentPref.Set(bad);
        OpenStages();
        ExpectLandscape(0);
        EXPECT_TRUE(Logged("StageSelection: saved EnvironmentPref " + std::to_string(bad)));
        ExpectShown(1);
    }
}

} // namespace
} // namespace hg::test
