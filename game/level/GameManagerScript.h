#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/Rect.h"
#include "game/level/GUILabelFade.h"
#include "game/level/LevelRoots.h"

#include <optional>
#include <string>
#include <string_view>

namespace hg::engine {
class GameObject;
}

namespace hg::kit {
class GunHandler;
}

namespace hg::game {

class SoundController;

class StartActionCamera;
struct WaveContent;

// The level director of the classic levels, drawn with the immediate-mode GUI: it plays the chosen stage's
// six waves like the retained-UI flow, shows a fading wave label and the wave's kill quota, and serves the
// pause, game-over and level-complete dialogs. Its pause does not touch the time scale: it broadcasts
// "OnPauseGame" / "OnResumeGame" to the whole scene, and only the animals that hear them stop. It sits on
// the object tagged "Player", where the orbit camera finds it.
class GameManagerScript final : public engine::Component, public LevelRoots {
public:
    // The helicopter rig: off from each wave start until the intro fly-over hands over.
    engine::Ref<engine::GameObject> heliPlayer;
    // Dialog backgrounds.
    engine::TextureRef texPausedBox, texLevelCompleteBox, texGameOverBox;
    // The buttons' named styles, "stageText", and the kill label's style (its first custom style).
    engine::GUISkinRef guiSkin;
    // Its current gun is put away at each wave start.
    engine::Ref<kit::GunHandler> gunHanddle;
    engine::Ref<StartActionCamera> startActionCam;
    // Predators killed in the current wave; the scene's kill binding counts them.
    int kills = 0;
    int currWave = 1;
    bool isPaused = false;
    // The wave intro is running: nothing is drawn and no wave is cleared.
    bool isViewMode = false;
    // Run when the stage is completed and when the game is over; the scene binds what shows behind the
    // dialog.
    engine::Event<> onLevelEnd;

    // Takes the screen's size as the layout base.
    GameManagerScript();

    void Start() override;
    void Update() override;
    void OnGUI() override;

    // Why the game is over ("Wolf Killed the Goat"), shown on the game-over dialog; set by the animal whose
    // death ended it.
    std::string gameOverNote;

    bool IsGameOver() const { return isGameOver; }
    // Stores the value and pauses the scene, whatever the value.
    void IsGameOver(bool value);

    // The end of a wave intro: after `seconds`, `cam` goes off, the helicopter on, and the view mode ends.
    // The scene's hand-over binding starts it on this component.
    engine::Routine HideStartingCamera(engine::Ref<engine::GameObject> cam, float seconds);

    int MaxKills() const { return maxkills; }
    // 1..3 once the level has started.
    int stage() const { return currStage; }
    bool LevelComplete() const { return islevelComplete; }
    const std::optional<GUILabelFade>& waveLabel() const { return waveLabel_; }

    // The director of the running scene: the GameManagerScript on an active object tagged "Player"; nullptr
    // when there is none (a main level).
    static GameManagerScript* InScene();
    // The dialogs' background: the screen's width at 16:9, centred vertically.
    static engine::Rect DialogRect(float w, float h);

    // The pause dialog's two buttons; the game also pauses this way when it goes to the background.
    void Pause();
    void Resume();

    // The root of wave 1..6 of stage 1..3.

    HG_METHODS()

private:
    void StartWave(const WaveContent& row);
    void ShowWaveText(std::string txt, float duration);
    void ShowLevelCompleted();
    void ClearWave();
    void Broadcast(std::string_view message);
    // One of the sound controller's sounds, when the scene has one.
    void PlaySound(void (SoundController::*play)());
    void GoToMenu();
    void DrawPauseDialog();
    void DrawGameOverDialog();
    void DrawLevelCompleteDialog();
    void DrawGameplay();
    bool DialogButton(float xFraction, std::string_view style);

    float scwidth;
    float scheight;
    int maxkills = 5;
    int currStage = 0;
    bool isGameOver = false;
    bool islevelComplete = false;
    std::optional<GUILabelFade> waveLabel_;
};

} // namespace hg::game
