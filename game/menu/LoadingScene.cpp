/*
 * Runs the loading screen: it rotates tips, waits a set delay, then loads the chosen level in the
 * background and draws its progress. Start launches the tip routine and schedules startnextScene,
 * which picks a scene and stores the load handle. Update does nothing until canLoad says that
 * handle exists.
 */
#include "game/menu/LoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SavedKeys.h"
#include "game/menu/MenuHelpers.h"

#include <fmt/format.h>

#include <cmath>

namespace hg::game {

using engine::Debug;

namespace {
constexpr const char* kMenuScene = "MainMenu";
} // namespace

const engine::MethodTable& LoadingScene::methods() {
    // The name registered here must match the string that Start passes to Invoke.
    static const engine::MethodTable t =
        engine::MethodTable::of<LoadingScene>().Add("startnextScene", &LoadingScene::startnextScene);
    return t;
}

void LoadingScene::Start() {
    // WaitForSeconds counts scaled time, so a scale of 0 carried over from an earlier scene would
    // freeze the tips.
    engine::Time::SetTimeScale(1.0f);
    // ShowTips indexes the list unchecked and takes a remainder by its size, so it must start only
    // with a valid tipNum and a list that isn't empty.
    if (inList(tipNum, tips.size())) {
        tips[static_cast<std::size_t>(tipNum)]->SetActive(true);
        StartRoutine(ShowTips());
    }
    Invoke("startnextScene", sceneStartDelay);
}

engine::Routine LoadingScene::ShowTips() {
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        tips[static_cast<std::size_t>(tipNum)]->SetActive(false);
        // With 4 tips, 3 becomes (3 + 1) % 4 = 0, back to the first.
        tipNum = (tipNum + 1) % static_cast<int>(tips.size());
        tips[static_cast<std::size_t>(tipNum)]->SetActive(true);
    }
}

std::string LoadingScene::ChosenScene() const {
    const int landscape = SavedKeys::EnvironmentPref.Get(0);
    // A slot can be in range and still hold no name, so both are checked before falling back to
    // landscape 0 and then to the menu.
    if (inList(landscape, next_Scene.size()) && !next_Scene[static_cast<std::size_t>(landscape)].empty()) {
        return next_Scene[static_cast<std::size_t>(landscape)];
    }
    if (!next_Scene.empty() && !next_Scene.front().empty()) {
        Debug::Logf("LoadingScene: no level scene for landscape {}, loading landscape 0 ({})", landscape,
                    next_Scene.front());
        return next_Scene.front();
    }
    Debug::Logf("LoadingScene: no level scene for landscape {} nor for landscape 0, back to {}", landscape,
                kMenuScene);
    return kMenuScene;
}

void LoadingScene::startnextScene() {
    const std::string scene = ChosenScene();
    ref_Loading_Sync = engine::Scenes::LoadSceneAsync(scene);
    // A null handle means the load did not start. Comparing the name avoids a second try when the
    // menu itself was what failed.
    if (!ref_Loading_Sync && scene != kMenuScene) {
        // Not in the build (the scene manager has said so): the menu at least lets the player go on.
        Debug::Logf("LoadingScene: {} cannot be loaded, back to {}", scene, kMenuScene);
        ref_Loading_Sync = engine::Scenes::LoadSceneAsync(kMenuScene);
    }
    // Stays false when the fallback failed too, which keeps Update from using a null handle.
    canLoad = ref_Loading_Sync != nullptr;
}

void LoadingScene::Update() {
    if (!canLoad) {
        return;
    }
    const float progress = ref_Loading_Sync->progress();
    fillBar->SetFillAmount(progress);
    ref_loadingBarText->text = ProgressText(progress);
}

// Progress 0.125 gives 12.5 and shows "12 %", while 0.375 gives 37.5 and shows "38 %".
std::string LoadingScene::ProgressText(float progress) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return fmt::format("{} %", static_cast<long>(std::nearbyint(progress * 100.0f)));
}

} // namespace hg::game
