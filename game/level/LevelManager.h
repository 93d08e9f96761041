#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/GUISkin.h"

namespace hg::engine {
class GameObject;
class Text;
} // namespace hg::engine

namespace hg::game {

// The older stage browser, drawn with the immediate-mode GUI: the browsed stage's predator under an orbiting
// camera, with previous / play / next buttons and a back button. Only stage 1 can be played from it.
class LevelManager final : public engine::Component {
public:
    // Previews of stages 1, 2 and 3.
    engine::Ref<engine::GameObject> wolf, bear, lion;
    // Carries the CameraRotate that orbits the preview.
    engine::Ref<engine::GameObject> mainCam;
    engine::GUISkinRef guiSkin;
    engine::Ref<engine::Text> txtStage;

    LevelManager();

    void Start() override;
    void Update() override;
    void OnGUI() override;

    int BrowsedStage() const { return currlevel; }

private:
    // Layout base, the screen's size when the browser was made.
    float scwidth;
    float scheight;
    int currlevel = 1;
};

} // namespace hg::game
