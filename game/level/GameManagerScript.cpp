/*
 * Runs a stage as a chain of waves. Start opens the stage and StartWave shows the intro;
 * HideStartingCamera then ends the view mode, and Update watches the kill count until ClearWave
 * schedules the next wave or the stage's completion by method name. The flags for view mode,
 * pause, game over and completion are shared by Update and OnGUI: they decide both whether a wave
 * may be cleared and which screen is drawn. The dialogs act directly from their button tests
 * during the GUI pass.
 */
#include "game/level/GameManagerScript.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/core/SoundController.h"
#include "game/level/LevelRoots.h"
#include "game/level/StageContent.h"
#include "game/shooting/StartActionCamera.h"
#include "kit/ActionCameraController.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <fmt/format.h>

namespace hg::game {

using engine::Debug;
using engine::GameObject;
using engine::GUI;
using engine::Rect;
using engine::Ref;
using engine::Scenes;
using engine::Time;

namespace {

// Where each dialog's buttons sit across the screen, as parts of its width.
constexpr float kResumeX = 0.13f;
// The four pause buttons start 0.18 of the width apart and are 0.15 wide, which leaves a gap of
// 0.03 between neighbours.
constexpr float kPauseMenuX = 0.31f;
constexpr float kSoundX = 0.49f;
constexpr float kPauseRetryX = 0.67f;
// Shared by the game-over and level-complete dialogs, which have two buttons each.
constexpr float kResultRetryX = 0.25f;
constexpr float kResultMenuX = 0.55f;

// The object of the menus' stage browser, which a return to the menu removes.
constexpr const char* kStageManager = "StageManager";

} // namespace

const engine::MethodTable& GameManagerScript::methods() {
    static const engine::MethodTable table = [] {
        engine::MethodTable t = engine::MethodTable::of<GameManagerScript>().Add(
            "ShowLevelCompleted", &GameManagerScript::ShowLevelCompleted);
        // StartStage1Wave1 ... StartStage3Wave6, reached by name from the clear step.
        for (const WaveContent& row : stageContent()) {
            // The row is captured by reference, so the stage content must live as long as this
            // static table.
            t.Add(row.operation, [&row](engine::Component& c, const engine::MessageArg&) {
                static_cast<GameManagerScript&>(c).StartWave(row);
            });
        }
        return t;
    }();
    return table;
}

GameManagerScript::GameManagerScript()
    : scwidth(static_cast<float>(engine::Screen::Width())),
      scheight(static_cast<float>(engine::Screen::height())) {}

GameManagerScript* GameManagerScript::InScene() {
    engine::World* w = engine::World::CurrentOrNull();
    if (!w) {
        return nullptr;
    }
    // A tagged object without the component is passed over, so other objects may carry the tag
    // too.
    for (GameObject* g : w->FindGameObjectsWithTag("Player")) {
        if (auto* director = g->GetComponent<GameManagerScript>()) {
            return director;
        }
    }
    return nullptr;
}

Rect GameManagerScript::DialogRect(float w, float h) {
    // A 1600 by 1000 screen gives a box 900 high starting at 50. On a screen wider than 16:9 the
    // top becomes negative and the box is cropped evenly above and below.
    const float boxHeight = w * 720.0f / 1280.0f;
    return {0.0f, (h - boxHeight) / 2.0f, w, boxHeight};
}

void GameManagerScript::Start() {
    // The hub counts stages from 0, this class from 1.
    currStage = hub().currStage + 1;
    StartWave(OpenStage(currStage));
}

void GameManagerScript::StartWave(const WaveContent& row) {
    heliPlayer->SetActive(false);
    // Holds back both the clear test in Update and all drawing until HideStartingCamera ends the
    // intro.
    isViewMode = true;
    ShowWaveText(fmt::format("Wave {}", row.wave), 5.0f);
    if (row.wave > 1) {
        // Already gone when a wave is started twice; there is nothing left to remove then.
        if (GameObject* previous = WaveObject(row.stage, row.wave - 1).get()) {
            world().Destroy(*previous);
        }
    }
    Ref<GameObject>& wave = WaveObject(row.stage, row.wave);
    wave->SetActive(true);
    engine::Transform* target = wave->transform().Find(row.introTarget);
    // Set before the camera object is activated, so that code run by the activation already sees
    // this wave's target. A child that is not found leaves one empty reference in the list.
    startActionCam->targets = {target ? Ref<GameObject>(target->gameObject()) : Ref<GameObject>()};
    startActionCam->gameObject().SetActive(true);
    gunHanddle->currentGun->setActive(false);
    maxkills = row.maxkills;
}

void GameManagerScript::ShowWaveText(std::string txt, float duration) {
    // Above the crosshair, wide enough for "Wave 6 cleared", on the style's dark strip so it reads on sand
    // and snow.
    const Rect pos{0.3f * scwidth, 0.2f * scheight, 0.4f * scwidth, 0.12f * scheight};
    // Replaces any label still showing and restarts the fade. Only DrawGameplay renders it, so a
    // label made at a wave start begins to fade when the intro ends, and it stands still during a
    // pause.
    waveLabel_.emplace(duration, std::move(txt), pos, guiSkin, true);
}

// The camera reference is taken by value because the coroutine goes on after the caller's own
// reference may be gone.
engine::Routine GameManagerScript::HideStartingCamera(Ref<GameObject> cam, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    cam->SetActive(false);
    heliPlayer->SetActive(true);
    isViewMode = false;
}

void GameManagerScript::Update() {
    // The back key toggles the pause but is ignored once a result dialog is up. Its frame ends
    // here, so the clear test waits for the next one.
    if (engine::Application::IsMobilePlatform() && engine::Input::GetKeyDown(engine::InputSystem::kBackKey)) {
        if (isPaused) {
            Resume();
        } else if (!isGameOver && !islevelComplete) {
            Pause();
        }
        return;
    }
    if (!isPaused && !isGameOver && !islevelComplete && !isViewMode && kills == maxkills) {
        ClearWave();
    }
}

void GameManagerScript::ClearWave() {
    ShowWaveText(fmt::format("Wave {} cleared", currWave), 3.0f);
    PlaySound(&SoundController::PlayWaveClearedSound);
    // The finished wave's number is kept because currWave moves on at once. Resetting the kills
    // makes the quota test in Update fail on the next frame, which stops the same wave from being
    // cleared again during the delay.
    const int w = currWave;
    kills = 0;
    currWave = w + 1;
    if (currStage < 1 || currStage > kStageCount || w == 0) {
        return;
    }
    if (w >= 1 && w < kWavesPerStage) {
        // Clearing wave 3 of stage 2 sets currWave to 4 and calls the operation of stage 2, wave 4
        // five seconds later. The name must be a key of methods(), which adds these operations
        // from the same content rows.
        Invoke(findWave(currStage, w + 1)->operation, 5.0f);
    } else {
        Invoke("ShowLevelCompleted", 5.0f);
    }
}

void GameManagerScript::ShowLevelCompleted() {
    // Finishing a stage unlocks the one after it; the last stage has nothing to unlock.
    switch (currStage) {
    case 1:
        SavedKeys::Stage2UnlockFlag.Set(1);
        Debug::Log("Stage2 Unlocked");
        break;
    case 2:
        SavedKeys::Stage3UnlockFlag.Set(1);
        break;
    default:
        break;
    }
    islevelComplete = true;
    PlaySound(&SoundController::PlayLevelWonSound);
    // Completion reuses the pause message to stop its listeners, without setting isPaused, so the
    // completion dialog is drawn rather than the pause dialog.
    Broadcast("OnPauseGame");
    onLevelEnd.Invoke();
}

void GameManagerScript::IsGameOver(bool value) {
    isGameOver = value;
    Broadcast("OnPauseGame");
    if (value) {
        PlaySound(&SoundController::PlayLevelFailedSound);
        onLevelEnd.Invoke();
    }
}

void GameManagerScript::PlaySound(void (SoundController::*play)()) {
    if (SoundController* sound = hub().ref_soundController.get()) {
        (sound->*play)();
    }
}

void GameManagerScript::Broadcast(std::string_view message) {
    world().BroadcastToAll(message);
}

void GameManagerScript::Pause() {
    isPaused = true;
    // The pause leaves the time alone, but a slow motion under way would ease the world back to speed
    // behind the dialog: hold it where it stands.
    if (auto* action = kit::ActionCameraController::instance(); action && action->Slowing()) {
        action->HoldTime();
        Time::SetTimeScale(0.0f);
    }
    Broadcast("OnPauseGame");
}

void GameManagerScript::Resume() {
    isPaused = false;
    // Runs even when Pause held nothing, so ReleaseTime has to cope with there being no hold.
    if (auto* action = kit::ActionCameraController::instance()) {
        action->ReleaseTime();
    }
    Broadcast("OnResumeGame");
}

void GameManagerScript::GoToMenu() {
    Scenes::LoadScene(0);
    if (GameObject* browser = world().Find(kStageManager)) {
        world().Destroy(*browser);
    }
}

void GameManagerScript::OnGUI() {
    if (isViewMode) {
        return;
    }
    GUI::SetSkin(guiSkin);
    // The order gives the pause dialog precedence over the result dialogs, so resuming from a
    // pause returns to whichever screen the other flags select.
    if (isPaused) {
        DrawPauseDialog();
    } else if (isGameOver) {
        DrawGameOverDialog();
    } else if (islevelComplete) {
        DrawLevelCompleteDialog();
    } else {
        DrawGameplay();
    }
}

bool GameManagerScript::DialogButton(float xFraction, std::string_view style) {
    // Buttons are square and sized from the width, with their top edge at mid-height: on 1280 by
    // 720 the side is 192 and Resume sits at x 166.4, y 360.
    const float side = 0.15f * scwidth;
    return GUI::Button({xFraction * scwidth, 0.5f * scheight, side, side}, "", style);
}

void GameManagerScript::DrawPauseDialog() {
    GUI::DrawTexture(DialogRect(scwidth, scheight), texPausedBox);
    if (DialogButton(kResumeX, "btnResume")) {
        Resume();
    }
    if (DialogButton(kPauseMenuX, "btnMenu")) {
        GoToMenu();
    }
    // Neither style shows for a volume between the two.
    const float volume = engine::AudioListener::volume();
    // The volume was read once above, so a click that mutes does not also test the other button in
    // the same pass. The exact comparisons match the values 0 and 1 that these buttons set.
    if (volume == 1.0f) {
        if (DialogButton(kSoundX, "btnSoundOn")) {
            engine::AudioListener::SetVolume(0.0f);
            SavedKeys::AppVolume.Set(0);
        }
    } else if (volume == 0.0f) {
        if (DialogButton(kSoundX, "btnSoundOff")) {
            engine::AudioListener::SetVolume(1.0f);
            SavedKeys::AppVolume.Set(1);
        }
    }
    if (DialogButton(kPauseRetryX, "btnRetry")) {
        Scenes::LoadScene(Scenes::ActiveSceneName());
    }
}

void GameManagerScript::DrawGameOverDialog() {
    GUI::DrawTexture(DialogRect(scwidth, scheight), texGameOverBox);
    // Between the title and the buttons.
    if (!gameOverNote.empty()) {
        const Rect note{0.15f * scwidth, 0.41f * scheight, 0.7f * scwidth, 0.08f * scheight};
        // A skin without this style, or no skin at all, still shows the note in the default label
        // style.
        const engine::GUIStyle* style = guiSkin ? guiSkin->FindStyle("gameOverNote") : nullptr;
        if (style) {
            GUI::Label(note, gameOverNote, *style);
        } else {
            GUI::Label(note, gameOverNote);
        }
    }
    if (DialogButton(kResultRetryX, "btnRetry")) {
        Scenes::LoadScene(Scenes::ActiveSceneIndex());
    }
    if (DialogButton(kResultMenuX, "btnMenu")) {
        GoToMenu();
    }
}

void GameManagerScript::DrawLevelCompleteDialog() {
    GUI::DrawTexture(DialogRect(scwidth, scheight), texLevelCompleteBox);
    if (DialogButton(kResultRetryX, "btnRetry")) {
        Scenes::LoadScene(Scenes::ActiveSceneName());
    }
    if (DialogButton(kResultMenuX, "btnMenu")) {
        GoToMenu();
    }
}

void GameManagerScript::DrawGameplay() {
    // Sized from the height and flush with the right edge: on 1280 by 720 it is 144 wide and
    // starts at x 1136.
    const float side = 0.2f * scheight;
    if (GUI::Button({scwidth - side, 42.0f, side, side}, "", "btnPause")) {
        Pause();
    }
    const float killSide = 1.19f * scheight;
    const Rect killRect{0.7f * scheight, 0.14f * scheight, killSide, killSide};
    const std::string killText = "Kill: " + std::to_string(maxkills);
    if (guiSkin && !guiSkin->customStyles.empty()) {
        GUI::Label(killRect, killText, guiSkin->customStyles.front());
    } else {
        GUI::Label(killRect, killText);
    }
    if (waveLabel_) {
        // The current GUI colour is passed in because Render changes the alpha and then puts this
        // colour back.
        waveLabel_->Render(GUI::color());
    }
}

} // namespace hg::game
