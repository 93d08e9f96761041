#pragma once

// Scene wiring: on the loading panel (TopBar's LoadingScreen), inactive when the scene loads; it starts its
// work the first time it is shown. Set tips to the tip panels (all inactive), next_Scene to the level scene
// of each landscape in the stage screen's order ("Level1", "Level2", "Level3"), fillBar to a filled image and
// ref_loadingBarText to the percentage label.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>
#include <vector>

namespace hg::engine {
class AsyncOperation;
class GameObject;
class Image;
class Text;
} // namespace hg::engine

namespace hg::game {

// The last panel of the play flow: rotates the tips every second, waits, then loads the chosen landscape's
// level scene in the background and shows how far it has got.
class LoadingScene final : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> tips;
    // Seconds between the panel's first frame and the start of the load.
    float sceneStartDelay = 3.0f;
    // The level scene of each landscape, indexed by "EnvironmentPref".
    std::vector<std::string> next_Scene;
    engine::Ref<engine::Image> fillBar;
    engine::Ref<engine::Text> ref_loadingBarText;

    void Start() override;
    void Update() override;

    // Called by name after the delay.
    void startnextScene();

    // The label for a progress of 0..1: whole percent, a half going to the even neighbour ("12 %").
    static std::string ProgressText(float progress);

    HG_METHODS()

private:
    engine::Routine ShowTips();
    // The scene to load for the saved landscape, falling back to a scene the player can go on from.
    std::string ChosenScene() const;

    std::shared_ptr<engine::AsyncOperation> ref_Loading_Sync;
    bool canLoad = false;
    int tipNum = 0;
};

} // namespace hg::game
