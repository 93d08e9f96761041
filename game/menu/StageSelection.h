#pragma once

// Scene wiring: on the stage selection panel (TopBar's stageSelectionScreen), inactive when the scene loads.
// Set stageAnimal to the three stage display animals (stage 1 first), environments to the landscapes and
// skyboxMat to their skies (same order as the loading screen's next_Scene), stageCam to the orbiting menu
// camera, stageNameTxt, stageContainer, nextBtn and LockBtn. Bind the arrows to LeftBtnPrss /
// RightBtnPressed, each landscape button to SelectEnvironment(its index), the next button to NextBtnPressed.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <vector>

namespace hg::engine {
class GameObject;
class Text;
} // namespace hg::engine

namespace hg::game {

class CameraRotate;

// The first screen of the play flow: steps through the stages, shows each one's animal and whether it is
// locked, lets the player pick the landscape. Writes the chosen stage into the hub and the landscape into
// "EnvironmentPref".
class StageSelection final : public engine::Component {
public:
    // One sky per landscape, indexed like environments.
    std::vector<engine::MaterialRef> skyboxMat;
    engine::Ref<CameraRotate> stageCam;
    engine::Ref<engine::Text> stageNameTxt;
    engine::Ref<engine::GameObject> stageContainer;
    // One display animal per stage; only the shown one is active.
    std::vector<engine::Ref<engine::GameObject>> stageAnimal;
    std::vector<engine::Ref<engine::GameObject>> environments;
    engine::Ref<engine::GameObject> nextBtn;
    // Shown in place of nextBtn while the stage shown is locked.
    engine::Ref<engine::GameObject> LockBtn;

    void OnEnable() override;
    void OnDisable() override;

    void LeftBtnPrss();
    void RightBtnPressed();
    void SelectEnvironment(int index);
    void NextBtnPressed();

    HG_METHODS()

private:
    void CheckStageStatus();
    void ShowStageAnimal();
    void ShowSky();

    int currentEnv = 0;
    // 0-based: stage 1 is 0.
    int currentStage = 0;
    bool isLocked = false;
};

} // namespace hg::game
