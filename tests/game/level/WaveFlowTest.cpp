/*
 * Plays the stage and wave flow in a full level scene and checks its timing, screens, saved
 * unlocks and buttons. A test calls StartLevel, which builds the scene and fills `lvl`, then adds
 * kills and lets game time pass, reading the results from the flow and the objects in `lvl`.
 * Clearing a wave moves `currWave` on at once, but the next wave and its quota come 3 s later, and
 * many checks sit just before or after that moment. While the game is paused, tests must use
 * world.step: run() waits for scaled time and would never return at time scale 0.
 */
#include "game/level/LevelFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/level/LevelManager2.h"
#include "game/level/LevelStats.h"
#include "game/level/StageContent.h"
#include "game/shooting/GunZoomController.h"
#include "game/shooting/MyCameraRotation.h"
#include "game/shooting/StartActionCamera.h"
#include "game/shooting/TargetDetector.h"
#include "kit/ActionCameraController.h"
#include "kit/Gun.h"
#include "kit/HitReceiver.h"

#include <fmt/format.h>

#include <cctype>
#include <string>

namespace hg::test {
namespace {

using game::SavedKeys;
using game::WaveContent;

// Has to match the interval at which the flow types, since the expected texts are worked out from
// it.
constexpr float kCharSeconds = 0.06f;

class WaveStart : public LevelFixture, public ::testing::WithParamInterface<WaveContent> {};

// Every row: typed message, intro target, quota, the previous wave gone and this one shown.
TEST_P(WaveStart, StartsItsRow) {
    const WaveContent& row = GetParam();
    // Rows count stages from 1, the hub counts them from 0.
    StartLevel(row.stage - 1);
    // Each pass clears a wave and waits exactly the 3 s until the next one starts, so the checks
    // below see the wave in its first moment. For wave 1 the loop does not run.
    while (lvl.flow->currWave < row.wave) {
        clearWave();
        run(3.0);
    }
    const std::string msg(row.message);
    ASSERT_EQ(lvl.flow->maxkills, row.maxkills);
    // The first character appears with the start of the wave itself, without waiting for an
    // interval.
    EXPECT_EQ(lvl.waveCounterTxt->text, msg.substr(0, 1));
    EXPECT_TRUE(lvl.waveCounterTxt->gameObject().activeSelf());
    const auto* wave = lvl.waves[row.stage - 1][row.wave - 1].get();
    EXPECT_TRUE(wave->activeInHierarchy());
    if (row.wave > 1) {
        // The flow destroys a finished wave, and the handle then reads as not alive.
        EXPECT_FALSE(lvl.waves[row.stage - 1][row.wave - 2].Alive());
    }
    ASSERT_EQ(lvl.intro->targets.size(), 1u);
    EXPECT_EQ(lvl.intro->targets[0]->name, row.introTarget);
    // The same animal name can occur under several waves, so the parent shows that the target
    // belongs to this one.
    EXPECT_EQ(lvl.intro->targets[0]->transform().Parent(), &wave->transform());

    run(kCharSeconds * 4);
    // Four intervals after the first character make five characters.
    EXPECT_EQ(lvl.waveCounterTxt->text, msg.substr(0, 5));
    // Every character, the last one included, is followed by its 0.06 s; then the 5 s hold.
    run(kCharSeconds * (msg.size() - 4) + 5.0 - 0.02);
    EXPECT_EQ(lvl.waveCounterTxt->text, msg) << "held for 5 s after the last character";
    run(0.03);
    EXPECT_EQ(lvl.waveCounterTxt->text, "");
    EXPECT_FALSE(lvl.waveCounterTxt->gameObject().activeSelf());
}

// The operation names become test names, so they have to be unique and valid as such.
INSTANTIATE_TEST_SUITE_P(AllWaves, WaveStart, ::testing::ValuesIn(game::stageContent()),
                         [](const auto& info) { return std::string(info.param.operation); });

// The messages name the stage's own predator, in lower case, and never another stage's.
TEST(StageContent, EachMessageNamesOnlyItsStagesPredator) {
    const char* predators[] = {"wolf", "bear", "lion"};
    for (const WaveContent& row : game::stageContent()) {
        SCOPED_TRACE(row.operation);
        std::string lowered(row.message);
        for (char& c : lowered) {
            // The cast is needed because tolower is undefined for negative values, which a plain
            // char can hold.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // Index p stands for stage p + 1. A message need not name its predator at all, but if it
        // does, the name must be in lower case.
        for (int p = 0; p < 3; ++p) {
            const bool named = lowered.find(predators[p]) != std::string::npos;
            if (p != row.stage - 1) {
                EXPECT_FALSE(named) << row.message;
            } else if (named) {
                EXPECT_NE(std::string(row.message).find(predators[p]), std::string::npos)
                    << "in lower case: " << row.message;
            }
        }
    }
}

TEST_F(LevelFixture, WaveStartPutsTheRifleAwayAndTheIntroHandsOverToTheRig) {
    StartLevel(0);
    // The intro fly-over ran and handed over: the rig arrives and gives back the rifle and the controls.
    run(0.1);
    EXPECT_TRUE(lvl.heliPlayer->activeSelf());
    EXPECT_TRUE(lvl.gun->gameObject().activeSelf());
    EXPECT_TRUE(lvl.playerControl->activeSelf());
    // Set by hand so that the start of wave 2 has a zoom to end.
    lvl.gun->zooming = true;
    clearWave();
    run(3.0);
    EXPECT_FALSE(lvl.gun->zooming);
    EXPECT_FALSE(lvl.gun->gameObject().activeSelf());
    EXPECT_FALSE(lvl.playerControl->activeSelf());
}

TEST_F(LevelFixture, ClearedWaveTypesItsNumberAndStartsTheNextThreeScaledSecondsLater) {
    StartLevel(0);
    run(1.0);
    clearWave(); // wave 1, quota 1
    EXPECT_EQ(lvl.flow->currWave, 2);
    EXPECT_EQ(lvl.flow->kills, 0);
    EXPECT_EQ(lvl.waveCounterTxt->text, "W");
    // At 2.95 s the 14 characters of the message are long typed, after 0.84 s, and it is still
    // within its 5 s hold.
    run(2.95);
    // `currWave` already says 2 here while the quota is still that of wave 1; the two change at
    // different moments.
    EXPECT_EQ(lvl.flow->maxkills, 1) << "wave 2 not started yet";
    EXPECT_FALSE(lvl.waves[0][1]->activeSelf());
    EXPECT_EQ(lvl.waveCounterTxt->text, "Wave 1 cleared");
    run(0.05);
    EXPECT_EQ(lvl.flow->maxkills, 2);
    EXPECT_TRUE(lvl.waves[0][1]->activeSelf());
    // A kill in the pause between two waves counts toward the next one.
    clearWave();
    // Wave 2 is already cleared, so this kill falls in the 3 s wait and must survive the start of
    // wave 3.
    kill();
    EXPECT_EQ(lvl.flow->kills, 1);
    run(3.0);
    EXPECT_EQ(lvl.flow->currWave, 3);
    EXPECT_EQ(lvl.flow->kills, 1);
}

TEST_F(LevelFixture, LastBulletDetectionComesOnWithOneKillToGo) {
    StartLevel(0);
    // Quota 1: the detector's start-up event, bound to the flow, switches it on a second after the rifle
    // shows.
    EXPECT_FALSE(lvl.detector->isEnableLastBullet);
    // Longer than the one second the detector takes for its start-up event.
    run(1.2);
    EXPECT_TRUE(lvl.detector->isEnableLastBullet);
    clearWave();
    run(3.0);
    EXPECT_FALSE(lvl.detector->isEnableLastBullet) << "each later wave starts with it off";
    kill(); // 1 of 2
    EXPECT_TRUE(lvl.detector->isEnableLastBullet);
    // The bound switch does nothing in a wave that needs more than one kill.
    lvl.detector->isEnableLastBullet = false;
    lvl.flow->CheckLastBulletEffectStatus();
    EXPECT_FALSE(lvl.detector->isEnableLastBullet);
}

TEST_F(LevelFixture, AfterSlomoDeathCountsTheKillAndGivesTheViewBack) {
    StartLevel(0);
    run(1.2);
    // Puts the scene in the state the last bullet's camera leaves behind: the gun camera and the
    // player's view off, and the rifle still zoomed.
    lvl.gunCamera->SetActive(false);
    lvl.viewCamera->SetEnabled(false);
    lvl.gun->zooming = true;
    engine::GameObject& figure = world.CreateGameObject("HunterFigure");
    lvl.flow->hunterGirl = {engine::Ref<engine::GameObject>(figure)};
    // The last bullet went into the head the sights were on.
    auto& stats = lvl.flow->gameObject().AddComponent<game::LevelStats>();
    engine::GameObject& head = world.CreateGameObject("Head");
    head.AddComponent<kit::HitReceiver>().zoneNumber = game::LevelStats::kHeadZone;
    // The flow learns the hit zone from the gun's target, which is how the kill comes to count as
    // a head shot.
    lvl.gun->targetObject = head;
    lvl.flow->AfterSlomoDeath();
    EXPECT_FALSE(figure.activeSelf()) << "the figure that took the shot leaves the view";
    EXPECT_EQ(stats.kills, 1);
    EXPECT_EQ(stats.headShots, 1);
    // Wave 1 needs a single kill, so counting this one also clears the wave.
    EXPECT_EQ(lvl.flow->currWave, 2);
    EXPECT_TRUE(lvl.gunCamera->activeSelf());
    EXPECT_TRUE(lvl.viewCamera->enabled());
    EXPECT_FALSE(lvl.gun->zooming);
    EXPECT_FALSE(lvl.detector->isEnableLastBullet);
}

// A flag of -1 means the key was never written: the test reads the keys with -1 as the default, so
// it can tell that from a saved 0.
struct StageEnd {
    int stage;
    const char* text;
    int stage2Flag;
    int stage3Flag;
};

class StageCompletion : public LevelFixture, public ::testing::WithParamInterface<StageEnd> {};

TEST_P(StageCompletion, ShowsTheWinScreenAndSavesOnlyTheNextUnlock) {
    const auto& c = GetParam();
    StartLevel(c.stage - 1);
    ClearStageFromHere();
    // One past the last wave, which is also what ends the loop in ClearStageFromHere.
    EXPECT_EQ(lvl.flow->currWave, 7);
    EXPECT_TRUE(lvl.winScreen->activeSelf());
    EXPECT_TRUE(lvl.uiCam->activeSelf());
    EXPECT_EQ(lvl.lvlCompleteTxt->text, c.text);
    for (auto* stage : lvl.stages) {
        EXPECT_FALSE(stage->activeSelf());
    }
    // The last wave is destroyed only when the frame completes, so its handle may still read as
    // alive before this step.
    world.step(1);
    EXPECT_FALSE(lvl.waves[c.stage - 1][5].Alive());
    EXPECT_EQ(SavedKeys::Stage2UnlockFlag.Get(-1), c.stage2Flag);
    EXPECT_EQ(SavedKeys::Stage3UnlockFlag.Get(-1), c.stage3Flag);
}

// Stage 1 unlocks stage 2, stage 2 unlocks stage 3, and stage 3 writes neither flag.
INSTANTIATE_TEST_SUITE_P(Stages, StageCompletion,
                         ::testing::Values(StageEnd{1, "Stage 1 completed", 1, -1},
                                           StageEnd{2, "Stage 2 completed", -1, 1},
                                           StageEnd{3, "Congratulations! You cleared all stages", -1, -1}),
                         [](const auto& info) { return fmt::format("Stage{}", info.param.stage); });

TEST_F(LevelFixture, HubStageOutsideTheThreePlaysStageOneWaveOneWithNoRootShown) {
    StartLevel(7);
    EXPECT_EQ(lvl.flow->maxkills, 1);
    EXPECT_TRUE(lvl.waves[0][0]->activeSelf());
    // The wave object is switched on, but its stage root is not, so nothing of it is in view.
    EXPECT_FALSE(lvl.waves[0][0]->activeInHierarchy());
    // A fixed number of kills, because clearWave loops until `currWave` changes and that cannot be
    // relied on here. Three is well over the quota of 1.
    for (int i = 0; i < 3; ++i) {
        kill();
    }
    run(4.0);
    EXPECT_FALSE(lvl.waves[0][1]->activeSelf()) << "no wave of it can be cleared into the next";
}

TEST_F(LevelFixture, FailureShowsItsReasonAndStopsTheFlow) {
    StartLevel(0);
    run(1.0);
    clearWave();
    // The prey dies in the 3 s before wave 2; a kill still in flight lands afterwards.
    lvl.flow->LevelFailedNote = "Wolf Killed the Goat";
    lvl.flow->LevelFailed();
    EXPECT_TRUE(lvl.failScreen->activeSelf());
    EXPECT_EQ(lvl.lvlFailtxt->text, "Wolf Killed the Goat");
    EXPECT_TRUE(lvl.uiCam->activeSelf());
    for (auto* stage : lvl.stages) {
        EXPECT_FALSE(stage->activeSelf());
    }
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    // The quota is still wave 1's single kill, so a kill that counted now would clear wave 2
    // before it ever started.
    kill();
    lvl.flow->AfterSlomoDeath();
    // Longer than the 3 s wait that was running when the stage failed.
    run(4.0);
    EXPECT_FALSE(lvl.waves[0][1]->activeSelf()) << "no wave starts over the fail screen";
    EXPECT_NE(lvl.waveCounterTxt->text, "Wave 2 cleared");
    EXPECT_FALSE(lvl.winScreen->activeSelf());
}

// A result screen opening while the rifle is zoomed and a wave message is still typing.
struct ResultCase {
    const char* name;
    bool win;
};

class ResultScreenView : public LevelFixture, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultScreenView, TakesTheScopeAndTheTypingMessageOffTheView) {
    StartLevel(0);
    auto& scope = world.CreateGameObject("ScopeHUD");
    auto& map = world.CreateGameObject("MiniMap");
    // The controller sits on the rifle and shows or hides the scope as the gun's zoom changes.
    auto& zoom = lvl.gun->gameObject().AddComponent<game::GunZoomController>();
    zoom.scopeHUD = scope;
    zoom.miniMap = map;
    // The level's rifles zoom by the slider.
    zoom.bar = world.CreateGameObject("ZoomBar").AddComponent<engine::Scrollbar>();
    run(1.0);
    if (GetParam().win) {
        // Leaves the stage at its last wave, so that the next clearWave wins it. The failing case
        // stays in wave 1.
        while (lvl.flow->currWave < game::kWavesPerStage) {
            clearWave();
            run(3.0);
        }
        run(8.0); // the intro's flight to the last wave, until the rifle is out
    }
    lvl.gun->zooming = true;
    // Gives the zoom controller frames in which to put the scope up; the check after it makes sure
    // there is something to take away.
    run(0.1);
    ASSERT_TRUE(scope.activeSelf());
    clearWave();
    run(0.3);
    ASSERT_FALSE(lvl.waveCounterTxt->text.empty()) << "the cleared message is typing";
    const engine::GameObject* screen = nullptr;
    if (GetParam().win) {
        // Together with the 0.3 s above this makes 3.05 s, just past the opening of the win
        // screen. The message would otherwise stay until 14 * 0.06 + 5 = 5.84 s.
        run(2.75); // the win screen opens 3 s after the last kill, the message still showing
        screen = lvl.winScreen;
    } else {
        lvl.flow->LevelFailed();
        screen = lvl.failScreen;
    }
    ASSERT_TRUE(screen->activeSelf());
    EXPECT_FALSE(lvl.gun->zooming);
    // In the failing case no frame runs between LevelFailed and this check, so the scope has to be
    // hidden by the call itself.
    EXPECT_FALSE(scope.activeSelf()) << "at once, not a frame later";
    EXPECT_EQ(lvl.waveCounterTxt->text, "");
    EXPECT_FALSE(lvl.waveCounterTxt->gameObject().activeSelf());
    // Long enough for a typing routine that had not been stopped to write its next characters.
    run(1.0);
    EXPECT_EQ(lvl.waveCounterTxt->text, "") << "the stopped message does not come back";
    EXPECT_FALSE(scope.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultScreenView,
                         ::testing::Values(ResultCase{"Fail", false}, ResultCase{"Win", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFixture, PauseFreezesTypingAndTheWaveAndResumeGivesThemBack) {
    StartLevel(0);
    run(0.5);
    lvl.gun->zooming = true;
    const std::string typed = lvl.waveCounterTxt->text;
    lvl.flow->ButtonInput("Pause");
    EXPECT_TRUE(lvl.pauseScreen->activeSelf());
    EXPECT_FALSE(lvl.gun->zooming);
    EXPECT_FALSE(lvl.rig->enabled());
    EXPECT_FALSE(lvl.waves[0][0]->activeSelf());
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.0f);
    // Three real seconds, stepped by frames because game time stands still.
    world.step(300);
    EXPECT_EQ(lvl.waveCounterTxt->text, typed);
    lvl.flow->ButtonInput("Resume");
    EXPECT_FALSE(lvl.pauseScreen->activeSelf());
    EXPECT_TRUE(lvl.rig->enabled());
    EXPECT_TRUE(lvl.waves[0][0]->activeSelf());
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    // One whole typing interval contains exactly one new character, wherever within an interval
    // the pause fell.
    run(0.06);
    EXPECT_EQ(lvl.waveCounterTxt->text.size(), typed.size() + 1);
}

// A pause during the last bullet holds its slow motion, real-time window and all, for as long as it lasts;
// Resume goes back to the slow motion, and a failure that came due meanwhile shows only then.
TEST_F(LevelFixture, PauseHoldsTheSlowMotionAndKeepsResultScreensForResume) {
    StartLevel(0);
    run(0.5);
    auto& action = world.CreateGameObject("ActionCamera").AddComponent<kit::ActionCameraController>();
    // Runs at 0.02 of normal speed for 7 real seconds; the frames below are counted in real time,
    // 0.01 s each.
    action.StartSlowMotion(0.02f, 7.0f);
    world.step(100); // one of its seven real seconds
    lvl.flow->ButtonInput("Pause");
    const double frozen = world.time().time;
    world.step(60 * 100); // a minute
    EXPECT_EQ(world.time().time, frozen);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.0f);
    // The failure arrives during the pause and is kept back until Resume.
    lvl.flow->LevelFailed();
    EXPECT_FALSE(lvl.failScreen->activeSelf()) << "nothing opens over the pause screen";

    lvl.flow->ButtonInput("Resume");
    // Resume must return to the scale from before the pause and not simply to 1.
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.02f) << "back in the slow motion";
    EXPECT_TRUE(lvl.failScreen->activeSelf()) << "the failure shows once the game goes on";
    int slow = 0;
    // The upper limit keeps a slow motion that never ends from hanging the test.
    while (action.timeManaged && slow < 1000) {
        world.step(1);
        ++slow;
    }
    // 7 s less the one second played before the pause is 6 s, or 600 frames. The minute of pause
    // must not use up the window.
    EXPECT_NEAR(slow, 600, 1) << "the six real seconds it had left";
}

// Between two waves currWave already names the next one; pause and resume must not show it early.
TEST_F(LevelFixture, PauseBetweenWavesActsOnTheWaveOnScreen) {
    StartLevel(0);
    run(1.0);
    clearWave();
    // Uses one of the 3 s before wave 2.
    run(1.0);
    lvl.flow->ButtonInput("Pause");
    EXPECT_FALSE(lvl.waves[0][0]->activeSelf());
    // Six real seconds, twice the whole wait, so a wait that ignored the pause would have ended.
    world.step(600);
    EXPECT_FALSE(lvl.waves[0][1]->activeSelf()) << "the 3 s wait is frozen";
    lvl.flow->ButtonInput("Resume");
    EXPECT_TRUE(lvl.waves[0][0]->activeSelf());
    EXPECT_FALSE(lvl.waves[0][1]->activeSelf());
    // Brings the wait to 2.95 s, and the next run to 3.05 s, so the time before the pause still
    // counts.
    run(1.95);
    EXPECT_FALSE(lvl.waves[0][1]->activeSelf());
    run(0.1);
    EXPECT_TRUE(lvl.waves[0][1]->activeSelf());
}

struct SceneButton {
    const char* command;
    int landscape;
    const char* scene;
    int screenIndex;
};

class LevelButton : public LevelFixture, public ::testing::WithParamInterface<SceneButton> {};

TEST_P(LevelButton, ClicksRestoresTimeAndLoadsItsScene) {
    const auto& c = GetParam();
    // The saved landscape picks the scene for Restart: 0 gives Level1 and 2 gives Level3, while 5
    // and -1 have no scene and reload the current one.
    SavedKeys::EnvironmentPref.Set(c.landscape);
    // Starting in Level2 makes a reload of the current scene distinguishable from a load of Level1
    // or Level3.
    StartLevel(0, "Level2");
    world.service<engine::AudioSystem>().ClearPlayed();
    // Brings the time scale to 0 first, so that the command has something to restore.
    lvl.flow->ButtonInput("Pause");
    lvl.flow->ButtonInput(c.command);
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    // The load takes place at the end of a frame.
    world.step(1);
    EXPECT_EQ(world.scenes().ActiveSceneName(), c.scene);
    EXPECT_EQ(Hub().ref_Screen_Index, c.screenIndex);
    int clicks = 0;
    for (const auto& p : world.service<engine::AudioSystem>().Played()) {
        // Only the button's clip counts, since a rebuilt level also starts its music. The
        // comparison adds 1 or 0.
        clicks += p.clip == kButtonClip;
    }
    // One click for Pause and one for the command under test.
    EXPECT_EQ(clicks, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, LevelButton,
    ::testing::Values(SceneButton{"Restart", 2, "Level3", 0}, SceneButton{"Restart", 0, "Level1", 0},
                      SceneButton{"Restart", 5, "Level2", 0}, SceneButton{"Restart", -1, "Level2", 0},
                      SceneButton{"Home", 1, "MainMenu", 0}, SceneButton{"Next", 1, "MainMenu", 1}),
    [](const auto& info) {
        // A minus sign is not allowed in a test name, so landscape -1 is written as 9.
        return fmt::format("{}{}", info.param.command, info.param.landscape < 0 ? 9 : info.param.landscape);
    });

TEST_F(LevelFixture, RestartWithAnUnknownLandscapeSaysSo) {
    SavedKeys::EnvironmentPref.Set(5);
    StartLevel(0, "Level2");
    lvl.flow->ButtonInput("Restart");
    world.step(1);
    // One build for the start and one for the reload, which shows that Level2 was really built
    // again and not just kept.
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(world.log().contains("Restart: saved landscape 5 has no level scene, reloading Level2"));
}

TEST_F(LevelFixture, UnknownCommandOnlyClicks) {
    StartLevel(0);
    world.service<engine::AudioSystem>().ClearPlayed();
    // Commands are matched by exact case, so this is not "Pause"; the click sounds before or
    // regardless of the match.
    lvl.flow->ButtonInput("pause");
    EXPECT_FALSE(lvl.pauseScreen->activeSelf());
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    // Stops the test here if nothing was played, as the next line indexes the first entry.
    ASSERT_EQ(world.service<engine::AudioSystem>().Played().size(), 1u);
    EXPECT_EQ(world.service<engine::AudioSystem>().Played()[0].clip, kButtonClip);
}

TEST_F(LevelFixture, NewMessageReplacesTheOneBeingTypedAndTheOldOneNeverClearsIt) {
    StartLevel(0);
    run(0.3);
    clearWave(); // "Wave 1 cleared" replaces the mission message mid-typing
    EXPECT_EQ(lvl.waveCounterTxt->text, "W");
    // The stopped mission message would have cleared the text at about 8.4 s; wave 2's message, started at
    // 3.3 s, is still held then.
    run(9.0 - world.time().time);
    EXPECT_EQ(lvl.waveCounterTxt->text, game::findWave(1, 2)->message);
    EXPECT_TRUE(lvl.waveCounterTxt->gameObject().activeSelf());
}

} // namespace
} // namespace hg::test
