/*
 * Drives a level director through whole levels and checks what it does to the scene, the saved
 * keys, the GUI and the loaded scene index. A test starts a level, lets the wave's intro hand
 * over, writes the director's state or clicks a button, runs at least one frame, and then reads
 * the result from the director or from the last GUI pass. The frame between matters, because a
 * written state shows in the drawn commands after the next pass. Screen size, platform, volume and
 * saved keys are reached through static objects and calls, not through the test's world.
 */
#include "game/level/DirectorFixture.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/level/GameManagerScript.h"
#include "game/level/StageContent.h"
#include "game/shooting/StartActionCamera.h"
#include "kit/ActionCameraController.h"
#include "kit/Gun.h"

#include <fmt/format.h>

#include <functional>
#include <optional>

namespace hg::test {
namespace {

using engine::GuiDrawCommand;
using engine::Rect;
using game::GameManagerScript;
using game::SavedKeys;
using Kind = GuiDrawCommand::Kind;

// Counts the pause messages that reach its object.
class PauseProbe final : public engine::Component {
public:
    int paused = 0;
    int resumed = 0;
    void OnPauseGame() { ++paused; }
    void OnResumeGame() { ++resumed; }
    HG_METHODS()
};

// Pairs each message name with its member, so that a message sent by name finds the counter. The
// strings have to match the names the director broadcasts; a misspelt one would leave its counter
// at 0.
const engine::MethodTable& PauseProbe::methods() {
    static const engine::MethodTable t = engine::MethodTable::of<PauseProbe>()
                                             .Add("OnPauseGame", &PauseProbe::OnPauseGame)
                                             .Add("OnResumeGame", &PauseProbe::OnResumeGame);
    return t;
}

class Director : public DirectorFixture {
protected:
    // Makes the probe on the first call and returns the same one afterwards. Messages sent before
    // that first call are not counted, so where a test calls it decides what its counts mean.
    PauseProbe& probe() {
        if (!probe_) {
            probe_ = &world.CreateGameObject("Probe").AddComponent<PauseProbe>();
        }
        return *probe_;
    }
    // Valid once StartLevel has built the level; the pointer is null until then.
    GameManagerScript& d() { return *lvl.director; }
    // The button of that style in the last pass; fails the test when there is none.
    Rect button(std::string_view style) {
        // A missing button is recorded with EXPECT, since the ASSERT macros cannot be used in a
        // function that returns a value. The test then goes on with an empty rectangle, and a
        // click on it lands in the screen's corner.
        const GuiDrawCommand* c = DrawnWithStyle(style);
        EXPECT_NE(c, nullptr) << "no " << style << " drawn";
        return c ? c->rect : Rect{};
    }
    // Ends the game and runs one frame, so that the director's update and the GUI pass have both
    // seen the new state on return.
    void ToGameOver() {
        d().IsGameOver(true);
        world.step(1);
    }

    PauseProbe* probe_ = nullptr;
};

// ---- the wave flow ----

struct StartCase {
    // The hub counts stages from 0 and the played stage counts from 1. The two part for a hub
    // stage past the last: 5 plays the waves of stage 1 with no stage root shown.
    int hubStage;
    int playedStage;
    bool rootShown;
};

class DirectorStart : public Director, public ::testing::WithParamInterface<StartCase> {};

// For hub stage 1 the director reports stage 2, root index 1 alone is active and the wave is
// waves[1][0]. For hub stage 5 it reports stage 6, yet the wave is waves[0][0] and all three roots
// are inactive.
TEST_P(DirectorStart, PlaysTheHubsStageFromWaveOneInViewMode) {
    const StartCase c = GetParam();
    StartLevel(c.hubStage);
    EXPECT_EQ(d().stage(), c.hubStage + 1);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(lvl.stages[s]->activeSelf(), c.rootShown && s == c.playedStage - 1)
            << "stage root " << s + 1;
    }
    auto* wave = lvl.waves[c.playedStage - 1][0].get();
    EXPECT_TRUE(wave->activeSelf());
    EXPECT_TRUE(d().isViewMode);
    EXPECT_FALSE(lvl.heliPlayer->activeSelf());
    EXPECT_FALSE(lvl.gun->gameObject().activeSelf());
    EXPECT_EQ(d().MaxKills(), 1);
    ASSERT_TRUE(d().waveLabel().has_value());
    EXPECT_EQ(d().waveLabel()->LabelText(), "Wave 1");
    // At 1280x720 the crosshair is at (640, 360), while the wave text covers y from 144 to 230.4
    // and so ends well above it.
    const glm::vec2 crosshair(0.5f * static_cast<float>(engine::Screen::Width()),
                              0.5f * static_cast<float>(engine::Screen::height()));
    EXPECT_FALSE(d().waveLabel()->rect().Contains(crosshair)) << "the wave text stays off the crosshair";
    ASSERT_EQ(lvl.intro->targets.size(), 1u);
    EXPECT_EQ(lvl.intro->targets[0]->name, game::findWave(c.playedStage, 1)->introTarget);
    // Nothing is drawn while the intro runs.
    world.step(1);
    EXPECT_TRUE(Drawn().empty());
}

// The first three cases are the real stages; the last asks for one that does not exist, to pin the
// fallback to stage 1's waves.
INSTANTIATE_TEST_SUITE_P(HubStages, DirectorStart,
                         ::testing::Values(StartCase{0, 1, true}, StartCase{1, 2, true},
                                           StartCase{2, 3, true}, StartCase{5, 1, false}));

TEST_F(Director, TheIntrosHandOverEndsViewModeAndBringsTheHelicopterBack) {
    StartLevel(0);
    UntilPlay();
    EXPECT_TRUE(lvl.heliPlayer->activeSelf());
    EXPECT_FALSE(lvl.intro->gameObject().activeSelf());
    // Wave 1 is flown to in a straight line from where the rig waits: the rifle is back in hand.
    run(0.1);
    EXPECT_TRUE(lvl.gun->active);
}

TEST_F(Director, HideStartingCameraWaitsItsSecondsThenSwapsTheCameraForTheHelicopter) {
    StartLevel(0);
    // The intro stops short of its hand-over; another camera stands in for it.
    lvl.intro->gameObject().SetActive(false);
    // With the intro switched off, the routine started below is what can end the view mode, so the
    // checks time that routine and not the fly-over.
    engine::GameObject& cam = world.CreateGameObject("OtherCamera");
    d().StartRoutine(d().HideStartingCamera(cam, 1.0f), "HideStartingCamera");
    run(0.5);
    EXPECT_TRUE(d().isViewMode);
    EXPECT_TRUE(cam.activeSelf());
    EXPECT_FALSE(lvl.heliPlayer->activeSelf());
    // Brings the total to 1.05 s, five frames past the routine's one second, so the check does not
    // hang on the exact frame in which the wait ends.
    run(0.55);
    EXPECT_FALSE(d().isViewMode);
    EXPECT_FALSE(cam.activeSelf());
    EXPECT_TRUE(lvl.heliPlayer->activeSelf());
}

TEST_F(Director, AClearedWaveStartsTheNextFiveSecondsLaterWithItsQuota) {
    StartLevel(0);
    UntilPlay();
    // Wave 1 has a quota of 1, so this single kill clears it in the next frame. The wave number
    // and the kill count move on at once, while the old wave's objects stay for the five seconds.
    d().kills = 1;
    world.step(1);
    EXPECT_EQ(d().currWave, 2);
    EXPECT_EQ(d().kills, 0);
    EXPECT_EQ(d().waveLabel()->LabelText(), "Wave 1 cleared");
    run(4.9);
    EXPECT_TRUE(lvl.waves[0][0].Alive()) << "not yet: five seconds, not three";
    EXPECT_FALSE(d().isViewMode);
    // Allows up to 20 frames, or 0.2 s, for the change, but stops at the first frame in which the
    // old wave is gone. Running on would let the very short intro hand over, and the view mode
    // checked below would already have ended.
    for (int i = 0; i < 20 && lvl.waves[0][0].Alive(); ++i) {
        world.step(1);
    }
    EXPECT_FALSE(lvl.waves[0][0].Alive());
    EXPECT_TRUE(lvl.waves[0][1]->activeSelf());
    EXPECT_TRUE(d().isViewMode);
    EXPECT_FALSE(lvl.heliPlayer->activeSelf());
    EXPECT_EQ(d().MaxKills(), 2);
    EXPECT_EQ(d().waveLabel()->LabelText(), "Wave 2");
}

TEST_F(Director, NoWaveIsClearedInViewModeWhilePausedOrAfterTheGameEnds) {
    // Has to be set before the level starts. The intro then outlasts the half second run below, so
    // that the check really falls within the view mode.
    introSeconds = 1.0f;
    StartLevel(0);
    d().kills = 1;
    run(0.5);
    EXPECT_EQ(d().currWave, 1) << "view mode";
    UntilPlay();
    world.step(1);
    EXPECT_EQ(d().currWave, 2) << "the kill made during the intro counts once it is over";
    run(5.0);
    UntilPlay();

    d().isPaused = true;
    // The quota is met while paused and stays met through the rest of the test, so each later
    // check shows that the state alone holds the clear back.
    d().kills = d().MaxKills();
    run(0.5);
    EXPECT_EQ(d().currWave, 2) << "paused";
    // No frame runs between lifting the pause and ending the game. One frame of play here would
    // clear the wave, as its quota is already met.
    d().isPaused = false;
    ToGameOver();
    run(0.5);
    EXPECT_EQ(d().currWave, 2) << "game over";
}

TEST_F(Director, TheKillLabelShowsTheWavesQuotaNotTheKillsSoFar) {
    StartLevel(0);
    UntilPlay();
    for (int i = 0; i < 3; ++i) {
        clearWave();
    }
    ASSERT_EQ(d().currWave, 4);
    // Two kills are below wave 4's quota of 4, so the wave goes on and the label can be told
    // apart: "Kill: 4" is the quota, "Kill: 2" would be the count.
    d().kills = 2;
    world.step(1);
    const GuiDrawCommand* label = DrawnWithStyle("killText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Kill: 4");
}

struct CompletionCase {
    int hubStage;
    bool stage2Unlocked;
    bool stage3Unlocked;
};

class DirectorCompletion : public Director, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(DirectorCompletion, TheSixthClearUnlocksTheNextStageAndPausesTheScene) {
    const CompletionCase c = GetParam();
    // Both flags start at 0, so a 1 at the end was written during this run.
    SavedKeys::Stage2UnlockFlag.Set(0);
    SavedKeys::Stage3UnlockFlag.Set(0);
    StartLevel(c.hubStage);
    PauseProbe& p = probe();
    UntilPlay();
    for (int i = 0; i < 6; ++i) {
        clearWave();
    }
    EXPECT_TRUE(d().LevelComplete());
    // One past the last wave: the count moves on after the sixth clear as after the others.
    EXPECT_EQ(d().currWave, 7);
    EXPECT_EQ(SavedKeys::Stage2UnlockFlag.Get(0), c.stage2Unlocked ? 1 : 0);
    EXPECT_EQ(SavedKeys::Stage3UnlockFlag.Get(0), c.stage3Unlocked ? 1 : 0);
    EXPECT_EQ(world.log().contains("Stage2 Unlocked"), c.hubStage == 0);
    // The scene gets the pause message, but the director's own pause flag stays off. That flag
    // would bring up the pause dialog, and here the level-complete dialog has to show.
    EXPECT_EQ(p.paused, 1);
    EXPECT_FALSE(d().isPaused);
    ASSERT_NE(DrawnWithStyle("btnRetry"), nullptr) << "the level-complete dialog shows";
    EXPECT_EQ(Drawn().front().texture, d().texLevelCompleteBox);
}

INSTANTIATE_TEST_SUITE_P(Stages, DirectorCompletion,
                         ::testing::Values(CompletionCase{0, true, false}, CompletionCase{1, false, true},
                                           CompletionCase{2, false, false}));

// ---- the four screens ----

struct Element {
    Kind kind;
    std::string look; // style name, or the dialog texture's name
    Rect rect;
    std::string text;
};

// One screen with the complete list of what it draws. The elements stand in drawing order,
// background first, because the test compares them index by index.
struct ScreenCase {
    const char* name;
    int width;
    int height;
    // Puts the director in the screen's state, after the intro.
    std::function<void(GameManagerScript&)> state;
    std::vector<Element> elements;
};

// The rectangles at 1280x720: dialog buttons are 0.15 W square at half height, the pause button and the
// labels are sized by the height.
const ScreenCase kScreens[] = {
    {"Pause",
     1280,
     720,
     [](GameManagerScript& d) { d.isPaused = true; },
     {{Kind::Texture, "paused", {0, 0, 1280, 720}, ""},
      {Kind::Button, "btnResume", {166.4f, 360, 192, 192}, ""},
      {Kind::Button, "btnMenu", {396.8f, 360, 192, 192}, ""},
      {Kind::Button, "btnSoundOn", {627.2f, 360, 192, 192}, ""},
      {Kind::Button, "btnRetry", {857.6f, 360, 192, 192}, ""}}},
    {"PauseOverGameOver",
     1280,
     720,
     [](GameManagerScript& d) {
         // Both states hold at once, and the expected list is that of the plain pause: its dialog
         // takes the place of the game-over one.
         d.IsGameOver(true);
         d.isPaused = true;
     },
     {{Kind::Texture, "paused", {0, 0, 1280, 720}, ""},
      {Kind::Button, "btnResume", {166.4f, 360, 192, 192}, ""},
      {Kind::Button, "btnMenu", {396.8f, 360, 192, 192}, ""},
      {Kind::Button, "btnSoundOn", {627.2f, 360, 192, 192}, ""},
      {Kind::Button, "btnRetry", {857.6f, 360, 192, 192}, ""}}},
    {"GameOver",
     1280,
     720,
     [](GameManagerScript& d) { d.IsGameOver(true); },
     {{Kind::Texture, "gameOver", {0, 0, 1280, 720}, ""},
      {Kind::Button, "btnRetry", {320, 360, 192, 192}, ""},
      {Kind::Button, "btnMenu", {704, 360, 192, 192}, ""}}},
    {"Gameplay",
     1280,
     720,
     [](GameManagerScript&) {},
     {{Kind::Button, "btnPause", {1136, 42, 144, 144}, ""},
      {Kind::Label, "killText", {504, 100.8f, 856.8f, 856.8f}, "Kill: 1"},
      {Kind::Label, "stageText", {384, 144, 512, 86.4f}, "Wave 1"}}},
    // Wider than 16:9: the dialog's background is taller than the screen and starts above it.
    {"PauseWiderThanWide",
     2000,
     720,
     [](GameManagerScript& d) { d.isPaused = true; },
     {{Kind::Texture, "paused", {0, -202.5f, 2000, 1125}, ""},
      {Kind::Button, "btnResume", {260, 360, 300, 300}, ""},
      {Kind::Button, "btnMenu", {620, 360, 300, 300}, ""},
      {Kind::Button, "btnSoundOn", {980, 360, 300, 300}, ""},
      {Kind::Button, "btnRetry", {1340, 360, 300, 300}, ""}}},
    {"GameplayWiderThanWide",
     2000,
     720,
     [](GameManagerScript&) {},
     {{Kind::Button, "btnPause", {1856, 42, 144, 144}, ""},
      {Kind::Label, "killText", {504, 100.8f, 856.8f, 856.8f}, "Kill: 1"},
      {Kind::Label, "stageText", {600, 144, 800, 86.4f}, "Wave 1"}}},
};

class DirectorScreens : public Director, public ::testing::WithParamInterface<ScreenCase> {};

// The wide cases tell sizes taken from the width from those taken from the height. At 2000x720 a
// dialog button is 0.15 * 2000 = 300 wide, and the 16:9 background is 2000 * 9 / 16 = 1125 high,
// starting at (720 - 1125) / 2 = -202.5. The pause button keeps its 144 and moves to 2000 - 144 =
// 1856.
TEST_P(DirectorScreens, DrawsExactlyItsElements) {
    const ScreenCase& c = GetParam();
    // Comes before the level starts, so that whatever is laid out during loading already sees this
    // size.
    engine::Screen::SetSize(c.width, c.height);
    StartLevel(0);
    UntilPlay();
    c.state(d());
    world.step(1);
    const auto& cmds = Drawn();
    // Stops the test on a different count, since the loop indexes the expected list by the drawn
    // commands.
    ASSERT_EQ(cmds.size(), c.elements.size());
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        const Element& e = c.elements[i];
        SCOPED_TRACE(e.look);
        EXPECT_EQ(cmds[i].kind, e.kind);
        // A texture command is known by its texture's name and the others by their style, so the
        // texture pointer is followed just for textures.
        const std::string look = e.kind == Kind::Texture ? cmds[i].texture->name : cmds[i].styleName;
        EXPECT_EQ(look, e.look);
        EXPECT_NEAR(cmds[i].rect.x, e.rect.x, 1e-3f);
        EXPECT_NEAR(cmds[i].rect.y, e.rect.y, 1e-3f);
        EXPECT_NEAR(cmds[i].rect.width, e.rect.width, 1e-3f);
        EXPECT_NEAR(cmds[i].rect.height, e.rect.height, 1e-3f);
        EXPECT_EQ(cmds[i].text, e.text);
    }
}

INSTANTIATE_TEST_SUITE_P(States, DirectorScreens, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Director, TheLevelCompleteDialogHasRetryAndMenu) {
    StartLevel(0);
    UntilPlay();
    for (int i = 0; i < 6; ++i) {
        clearWave();
    }
    world.step(1);
    // The background and two buttons. Unlike the pause dialog, this one has no resume or sound
    // button, and its buttons stand where the game-over dialog has them.
    ASSERT_EQ(Drawn().size(), 3u);
    EXPECT_EQ(Drawn()[0].texture->name, "complete");
    EXPECT_EQ(Drawn()[1].styleName, "btnRetry");
    EXPECT_EQ(Drawn()[1].rect, (Rect{320, 360, 192, 192}));
    EXPECT_EQ(Drawn()[2].styleName, "btnMenu");
    EXPECT_EQ(Drawn()[2].rect, (Rect{704, 360, 192, 192}));
}

// ---- the buttons ----

TEST_F(Director, PauseAndResumeButtonsBroadcastToTheScene) {
    StartLevel(0);
    PauseProbe& p = probe();
    UntilPlay();
    // Each button is looked up in the last pass just before its click, so the test also shows that
    // the button was on screen at that moment.
    click(button("btnPause"));
    EXPECT_TRUE(d().isPaused);
    EXPECT_EQ(p.paused, 1);
    click(button("btnResume"));
    EXPECT_FALSE(d().isPaused);
    EXPECT_EQ(p.resumed, 1);
    EXPECT_NE(DrawnWithStyle("btnPause"), nullptr);
}

// The pause leaves the time alone, except that a slow motion under way holds where it stands, its real-time
// window included, until Resume takes it up again.
TEST_F(Director, PauseHoldsASlowMotionUnderWayAndResumeTakesItUp) {
    StartLevel(0);
    UntilPlay();
    click(button("btnPause"));
    // With no slow motion running, the pause must not touch the time scale.
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    click(button("btnResume"));

    auto& action = world.CreateGameObject("ActionCamera").AddComponent<kit::ActionCameraController>();
    // Runs the game at a fiftieth of its speed for seven real seconds. The second stepped below
    // therefore moves the game's time by about 0.02 s and leaves six real seconds of the window.
    action.StartSlowMotion(0.02f, 7.0f);
    world.step(100); // one of its seven real seconds
    click(button("btnPause"));
    ASSERT_TRUE(d().isPaused);
    const double frozen = world.time().time;
    // Far longer than the six seconds left, so a window that kept counting behind the dialog would
    // have ended. The game's time is compared exactly, as not even a slowed step may be added.
    world.step(60 * 100); // a minute
    EXPECT_EQ(world.time().time, frozen);
    EXPECT_TRUE(action.timeManaged) << "the slow motion's real seconds ran out behind the dialog";
    click(button("btnResume"));
    // Resume has to bring back the slow motion's own scale, not the normal 1.
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.02f);
    EXPECT_TRUE(action.timeManaged);
}

TEST_F(Director, TheSoundButtonMutesAndUnmutesAndSavesIt) {
    StartLevel(0);
    UntilPlay();
    d().isPaused = true;
    world.step(1);
    click(button("btnSoundOn"));
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    // The default of -1 is neither saved value, so a key that was never written fails the check
    // instead of passing as muted.
    EXPECT_EQ(SavedKeys::AppVolume.Get(-1), 0);
    EXPECT_EQ(DrawnWithStyle("btnSoundOn"), nullptr);
    click(button("btnSoundOff"));
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(SavedKeys::AppVolume.Get(-1), 1);
    // Between the two, neither shows.
    engine::AudioListener::SetVolume(0.5f);
    world.step(1);
    EXPECT_EQ(DrawnWithStyle("btnSoundOn"), nullptr);
    EXPECT_EQ(DrawnWithStyle("btnSoundOff"), nullptr);
    // The background with resume, menu and retry: the five elements of the pause screen less the
    // sound button.
    EXPECT_EQ(Drawn().size(), 4u);
}

enum class Dialog { Pause, GameOver, Complete };

struct LeaveCase {
    const char* name;
    Dialog dialog;
    const char* style;
    // The build index loaded, from the level running at index 3 (named like index 1).
    int loads;
    bool stageManagerGone;
};

class DirectorLeaves : public Director, public ::testing::WithParamInterface<LeaveCase> {};

// Starting at index 3 tells the two ways of reloading apart: the name "Level1" leads to index 1,
// the running index back to 3. The menu is index 0.
TEST_P(DirectorLeaves, ItsButtonLoadsItsScene) {
    const LeaveCase& c = GetParam();
    StartLevel(0, 3);
    UntilPlay();
    switch (c.dialog) {
    case Dialog::Pause:
        d().isPaused = true;
        break;
    case Dialog::GameOver:
        d().IsGameOver(true);
        break;
    case Dialog::Complete:
        for (int i = 0; i < 6; ++i) {
            clearWave();
        }
        break;
    }
    // Draws the dialog for the state set above; the button lookup reads the last pass and would
    // otherwise find the play screen.
    world.step(1);
    // Taken before the click, which may destroy the object. The handle can still be asked whether
    // it is alive, where the raw pointer would dangle.
    engine::Ref<engine::GameObject> browser(stageManager);
    click(button(c.style));
    EXPECT_EQ(world.scenes().ActiveSceneIndex(), c.loads);
    EXPECT_EQ(browser.Alive(), !c.stageManagerGone);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DirectorLeaves,
                         ::testing::Values(
                             // Retry reloads by name from the pause and complete dialogs, by index after a
                             // game over.
                             LeaveCase{"PauseRetry", Dialog::Pause, "btnRetry", 1, false},
                             LeaveCase{"GameOverRetry", Dialog::GameOver, "btnRetry", 3, false},
                             LeaveCase{"CompleteRetry", Dialog::Complete, "btnRetry", 1, false},
                             LeaveCase{"PauseMenu", Dialog::Pause, "btnMenu", 0, true},
                             LeaveCase{"GameOverMenu", Dialog::GameOver, "btnMenu", 0, true},
                             LeaveCase{"CompleteMenu", Dialog::Complete, "btnMenu", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the back key ----

enum class State { ViewMode, Play, Paused, GameOver, Complete };

// The message counts cover the key press alone, not the steps that brought the director into its
// state.
struct BackCase {
    const char* name;
    engine::Platform platform;
    State state;
    bool pausedAfter;
    int pauseMessages;
    int resumeMessages;
};

class DirectorBackKey : public Director, public ::testing::WithParamInterface<BackCase> {};

TEST_P(DirectorBackKey, TogglesThePauseByItsRules) {
    const BackCase& c = GetParam();
    // The platform is global and is set before the level starts. It goes back to Android right
    // after the key press, so the desktop case does not carry over into later tests.
    engine::Application::SetPlatform(c.platform);
    StartLevel(0);
    if (c.state != State::ViewMode) {
        UntilPlay();
    }
    switch (c.state) {
    case State::Paused:
        // Writing the flag directly sends no message, so the resume is the one message expected in
        // this case.
        d().isPaused = true;
        break;
    case State::GameOver:
        d().IsGameOver(true);
        break;
    case State::Complete:
        for (int i = 0; i < 6; ++i) {
            clearWave();
        }
        break;
    default:
        break;
    }
    // Made only now on purpose: ending the game or completing the level sends a pause message of
    // its own, which would spoil the zero counts expected in those cases.
    PauseProbe& p = probe();
    PressBack();
    engine::Application::SetPlatform(engine::Platform::Android);
    EXPECT_EQ(d().isPaused, c.pausedAfter);
    EXPECT_EQ(p.paused, c.pauseMessages);
    EXPECT_EQ(p.resumed, c.resumeMessages);
}

using engine::Platform;
INSTANTIATE_TEST_SUITE_P(
    States, DirectorBackKey,
    ::testing::Values(BackCase{"PlayPauses", Platform::Android, State::Play, true, 1, 0},
                      BackCase{"PausedResumes", Platform::Android, State::Paused, false, 0, 1},
                      BackCase{"ViewModePausesToo", Platform::Android, State::ViewMode, true, 1, 0},
                      BackCase{"NotAfterGameOver", Platform::Android, State::GameOver, false, 0, 0},
                      BackCase{"NotAfterCompletion", Platform::Android, State::Complete, false, 0, 0},
                      BackCase{"DesktopHasNoBackKey", Platform::Desktop, State::Play, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The setter sends its message on each call, not on a change: setting false on a running game
// leaves it running but still counts 1, and setting true then makes 2.
TEST_F(Director, SettingGameOverPausesTheSceneWhateverTheValue) {
    StartLevel(0);
    PauseProbe& p = probe();
    d().IsGameOver(false);
    EXPECT_FALSE(d().IsGameOver());
    EXPECT_EQ(p.paused, 1);
    d().IsGameOver(true);
    EXPECT_TRUE(d().IsGameOver());
    EXPECT_EQ(p.paused, 2);
}

} // namespace
} // namespace hg::test
