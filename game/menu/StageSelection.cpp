/*
 * Runs the screen where the player picks a stage and a landscape. Opening it restores the saved
 * landscape and jumps to the highest unlocked stage; the arrows then move currentStage and pass
 * through CheckStageStatus, which swaps the next and lock buttons. An unlocked stage goes into the
 * hub as soon as it is shown, and a landscape into its saved key as soon as it is picked. Next
 * pushes the weapon screen onto TopBar's stack and hides this panel.
 */
#include "game/menu/StageSelection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/menu/MenuHelpers.h"
#include "game/menu/TopBar.h"
#include "game/shooting/CameraRotate.h"

#include <algorithm>
#include <string>

namespace hg::game {

const engine::MethodTable& StageSelection::methods() {
    static const engine::MethodTable t = engine::MethodTable::of<StageSelection>()
                                             .Add("LeftBtnPrss", &StageSelection::LeftBtnPrss)
                                             .Add("RightBtnPressed", &StageSelection::RightBtnPressed)
                                             .Add("SelectEnvironment", &StageSelection::SelectEnvironment)
                                             .Add("NextBtnPressed", &StageSelection::NextBtnPressed);
    return t;
}

// Runs each time the panel is shown, also on coming back from the weapon screen, so a lower stage
// picked earlier gives way to the highest unlocked one.
void StageSelection::OnEnable() {
    currentEnv = savedIndexOrFirst(SavedKeys::EnvironmentPref.Get(0), environments.size(), "EnvironmentPref",
                                   "StageSelection");
    ShowSky();
    for (auto& env : environments) {
        env->SetActive(false);
    }
    if (inList(currentEnv, environments.size())) {
        environments[static_cast<std::size_t>(currentEnv)]->SetActive(true);
    }

    // Opens on the highest unlocked stage; stage 3 wins when both flags are set.
    currentStage = 0;
    // A missing flag is written as 0, so the key exists from the first visit on. Only a value of
    // exactly 1 unlocks. With both flags at 1, currentStage goes to 1 and then 2, and the label
    // reads "3".
    if (!SavedKeys::Stage2UnlockFlag.Has()) {
        SavedKeys::Stage2UnlockFlag.Set(0);
    } else if (SavedKeys::Stage2UnlockFlag.Get(0) == 1) {
        currentStage = 1;
    }
    if (!SavedKeys::Stage3UnlockFlag.Has()) {
        SavedKeys::Stage3UnlockFlag.Set(0);
    } else if (SavedKeys::Stage3UnlockFlag.Get(0) == 1) {
        currentStage = 2;
    }
    stageNameTxt->text = std::to_string(currentStage + 1);
    ShowStageAnimal();
    stageContainer->SetActive(true);
    hub().currStage = currentStage;
}

// The buttons are left as for an unlocked stage. That suits the next opening, which starts on an
// unlocked stage and does not set them itself.
void StageSelection::OnDisable() {
    setActiveIfAlive(nextBtn, true);
    setActiveIfAlive(LockBtn, false);
    setActiveIfAlive(stageContainer, false);
}

void StageSelection::ShowSky() {
    // A landscape without a sky of its own leaves the current sky in place.
    if (inList(currentEnv, skyboxMat.size())) {
        engine::RenderSettings::SetSkybox(skyboxMat[static_cast<std::size_t>(currentEnv)]);
    }
}

void StageSelection::ShowStageAnimal() {
    for (auto& animal : stageAnimal) {
        animal->SetActive(false);
    }
    // With no animal for the stage, all of them stay hidden and the camera keeps its previous
    // target.
    if (!inList(currentStage, stageAnimal.size())) {
        engine::Debug::Logf("StageSelection: no display animal for stage {}", currentStage + 1);
        return;
    }
    const auto& animal = stageAnimal[static_cast<std::size_t>(currentStage)];
    stageCam->camTarget = *animal;
    animal->SetActive(true);
}

void StageSelection::LeftBtnPrss() {
    menuClick();
    currentStage = std::max(currentStage - 1, 0);
    CheckStageStatus();
}

void StageSelection::RightBtnPressed() {
    menuClick();
    // Stops at the last animal: with 3 of them, 2 + 1 is cut back to 2. The outer max keeps an
    // empty list at 0 rather than -1.
    currentStage = std::max(std::min(currentStage + 1, static_cast<int>(stageAnimal.size()) - 1), 0);
    CheckStageStatus();
}

// Called after each arrow press, once currentStage is clamped. The flags are read afresh here, and
// stage 1 has none because it is open from the start.
void StageSelection::CheckStageStatus() {
    ShowStageAnimal();
    stageNameTxt->text = std::to_string(currentStage + 1);
    if (currentStage == 0) {
        isLocked = false;
    } else if (currentStage == 1) {
        isLocked = SavedKeys::Stage2UnlockFlag.Get(0) != 1;
    } else if (currentStage == 2) {
        isLocked = SavedKeys::Stage3UnlockFlag.Get(0) != 1;
    }
    if (isLocked) {
        // The hub keeps the last unlocked stage shown.
        nextBtn->SetActive(false);
        LockBtn->SetActive(true);
        return;
    }
    nextBtn->SetActive(true);
    LockBtn->SetActive(false);
    hub().currStage = currentStage;
}

void StageSelection::SelectEnvironment(int index) {
    menuClick();
    if (!inList(index, environments.size())) {
        engine::Debug::Logf("StageSelection: no landscape {} (the list has {}), choice ignored", index,
                            environments.size());
        return;
    }
    // The old landscape goes off before the new one comes on, so picking the one already shown
    // leaves it visible.
    if (inList(currentEnv, environments.size())) {
        environments[static_cast<std::size_t>(currentEnv)]->SetActive(false);
    }
    environments[static_cast<std::size_t>(index)]->SetActive(true);
    // Has to come before ShowSky, which picks the sky by currentEnv.
    currentEnv = index;
    ShowSky();
    SavedKeys::EnvironmentPref.Set(index);
}

void StageSelection::NextBtnPressed() {
    menuClick();
    TopBar& bar = *hub().ref_TopBar;
    // This panel stays on the stack beneath the weapon screen, so going back shows it again.
    bar.UpdatePanelStack(*bar.weaponSelectionScreen);
    gameObject().SetActive(false);
}

} // namespace hg::game
