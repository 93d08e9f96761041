#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/level/LevelRoots.h"

#include <array>
#include <string>
#include <vector>

namespace hg::engine {
class Camera;
class GameObject;
class Text;
} // namespace hg::engine

namespace hg::kit {
class GunHandler;
}

namespace hg::game {

class StartActionCamera;
struct WaveContent;

// Directs a hunting level: starts the stage chosen in the menu, plays its six waves in order, counts the
// kills of the current wave, types the wave messages, and serves the pause, resume, restart, home and next
// buttons.
class LevelManager2 final : public engine::Component, public LevelRoots {
public:
    // Player figures, one per weapon, indexed by the saved weapon choice; used by the last-bullet shot.
    std::vector<engine::Ref<engine::GameObject>> hunterGirl;
    // The aiming controls: off during wave intros, back on when the rig reaches its firing position.
    engine::Ref<engine::GameObject> playerControl;
    engine::Ref<engine::GameObject> gunCamera;
    engine::Ref<kit::GunHandler> gunHanddle;
    engine::Ref<StartActionCamera> startActionCam;
    // Camera of the result screens.
    engine::Ref<engine::GameObject> uiCam;
    // The kill camera; a dying tame animal switches off its audio listener.
    engine::Ref<engine::Camera> asActionCam;
    // The helicopter rig carrying the player.
    engine::Ref<engine::GameObject> heliPlayer;
    engine::Ref<engine::Text> waveCounterTxt;
    engine::Ref<engine::Text> lvlFailtxt, lvlCompleteTxt;
    // Why the level failed; written by the tame animal that died.
    std::string LevelFailedNote;
    engine::Ref<engine::GameObject> pauseScreen, failScreen, winScreen;
    // Predators killed in the current wave, and the number that clears it.
    int kills = 0;
    int maxkills = 5;
    int headShotCounter = 0;
    // 1..6, advanced when a wave is cleared.
    int currWave = 1;

    void Awake() override;
    void Start() override;

    // The clear step, after every predator kill.
    void CheckForLevelComplete();
    // Counts the slow-motion last bullet's kill and gives the player the rifle's view back.
    void AfterSlomoDeath();
    // In a one-kill wave the first kill is the last one: switch the last-bullet detection on.
    void CheckLastBulletEffectStatus();
    // A tame animal died: show the fail screen with its reason. The flow stops here.
    void LevelFailed();
    // "Pause", "Resume", "Restart", "Home", "Next".
    void ButtonInput(std::string data);

    // The stage being played, 1..3 once the level has started (0 before).
    int StageNumber() const { return currStage; }

    HG_METHODS()

private:
    void StartWave(const WaveContent& row);
    void ShowWaveText(std::string txt, float duration);
    engine::Routine PrintMessage(std::string message, float duration);
    void ShowLevelCompleted();
    // Before a result screen: the typing message and the rifle's scope leave the view.
    void ClearViewForResult();
    void EnableDisableCurrentWave(bool flag);

    // 1..3 once the level has started.
    int currStage = 0;
    // Level scene per saved landscape.
    std::array<std::string, 3> current_Scene{"Level1", "Level2", "Level3"};
    engine::RoutineHandle dialogueCoroutine;
    // The wave object that the last wave start activated: pause and resume hide and show this one, not the
    // object of currWave, which already names the next wave during the pause between two waves.
    engine::Ref<engine::GameObject> shownWave;
    // Set by LevelFailed: no wave is cleared, started or won after it.
    bool levelHasFailed = false;
    // Between "Pause" and "Resume"; a result screen due meanwhile (by its method's name) opens on Resume.
    bool isPaused = false;
    std::string resultAfterPause;
};

} // namespace hg::game
