#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "engine/ui/GUISkin.h"

#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// The title menu over a camera tour: the menu camera glides to each animal in turn, stops near it and moves
// on after `camduration` seconds. The GUI offers play (a three-level chooser), a sound toggle and help; a
// level button saves its number under "Current Level" and loads build index 1.
class MainMenuScript2 final : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainCamera;
    // The tour's stops, in order.
    std::vector<engine::Ref<engine::GameObject>> animals;
    // Seconds between changes of stop, travel included.
    float camduration = 0;
    // Units per second.
    float camSpeed = 0;
    engine::TextureRef texLevelsBox;
    engine::TextureRef texTitle;
    engine::TextureRef texHelp;
    engine::GUISkinRef guiSkin;

    // The camera stops this close to an animal.
    static constexpr float kStopDistance = 10.0f;

    MainMenuScript2();

    void Start() override;
    void Update() override;
    void OnGUI() override;

    int stop() const { return animalIndex; }
    bool LevelsOpen() const { return showLevels; }
    bool HelpOpen() const { return showHelp; }

private:
    engine::Routine ChangeCamPos(float seconds);
    void TitleButtons();
    void LevelChooser();
    void HelpScreen();

    int animalIndex = 0;
    float localSpeed = 0;
    float scwidth;
    float scheight;
    bool showLevels = false;
    bool showHelp = false;
};

} // namespace hg::game
