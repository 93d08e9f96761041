/*
 * Moves the menu camera from animal to animal while an immediate-mode menu is drawn over the
 * scene. ChangeCamPos is the clock: at each interval it advances animalIndex and gives the camera
 * its speed back, while Update steers towards the current animal and sets the speed to zero on
 * arrival. The drawing side shares no state with the tour; its two flags choose the level chooser,
 * then the help screen, then the title buttons.
 */
#include "game/menu/immediate/MainMenuScript2.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "game/core/SavedKeys.h"
#include "game/shooting/RigMotion.h"

#include <glm/geometric.hpp>

namespace hg::game {

using engine::AudioListener;
using engine::GUI;
using engine::Rect;

MainMenuScript2::MainMenuScript2()
    : scwidth(static_cast<float>(engine::Screen::Width())),
      scheight(static_cast<float>(engine::Screen::height())) {}

void MainMenuScript2::Start() {
    animalIndex = 0;
    localSpeed = camSpeed;
    StartRoutine(ChangeCamPos(camduration));
    showLevels = false;
    showHelp = false;
}

engine::Routine MainMenuScript2::ChangeCamPos(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The next wait is started before this routine ends, so the tour goes on without end; each
    // round reads camduration afresh.
    StartRoutine(ChangeCamPos(camduration));
    // An empty tour has no next stop: the camera stays where it is.
    if (!animals.empty()) {
        animalIndex = (animalIndex + 1) % static_cast<int>(animals.size());
    }
    // Update leaves the speed at zero after an arrival; without this the camera would not set out
    // for the next animal.
    localSpeed = camSpeed;
}

void MainMenuScript2::Update() {
    if (animalIndex < 0 || animalIndex >= static_cast<int>(animals.size())) {
        return;
    }
    engine::GameObject* animal = animals[static_cast<std::size_t>(animalIndex)].get();
    if (!animal) {
        return;
    }
    engine::Transform& cam = mainCamera->transform();
    const glm::vec3 target = animal->transform().position();
    cam.LookAt(target);
    const glm::vec3 from = cam.position();
    const float distance = glm::distance(from, target);
    if (distance <= kStopDistance) {
        // The speed stays zero until the next round, so an animal that walks off meanwhile is
        // followed by the camera's gaze only.
        localSpeed = 0;
        return;
    }
    const glm::vec3 moved = MoveTowards(from, target, localSpeed * engine::Time::deltaTime());
    // The camera keeps its height: from (0, 10, 0) towards (10, 0, 0), a step of 1.41 gives (1, 9,
    // 0), which is stored as (1, 10, 0).
    cam.SetPosition({moved.x, from.y, moved.z});
}

void MainMenuScript2::OnGUI() {
    GUI::SetSkin(guiSkin);
    const float W = scwidth;
    const float H = scheight;
    GUI::DrawTexture(Rect{0, 0, 0.6f * W, 0.35f * H}, texTitle);
    if (showLevels) {
        LevelChooser();
    } else if (showHelp) {
        HelpScreen();
    } else {
        TitleButtons();
    }
}

void MainMenuScript2::TitleButtons() {
    const float W = scwidth;
    const float H = scheight;
    if (GUI::Button(Rect{0.1f * W, 0.4f * H, 0.25f * W, 0.25f * W}, "", "btnPlay")) {
        showLevels = true;
    }
    const Rect sound{0.8f * W, 0.1f * H, 0.15f * W, 0.15f * W};
    // The sound choice acts on the listener only; no key is saved here.
    if (AudioListener::volume() == 1.0f) {
        if (GUI::Button(sound, "", "btnSoundOn")) {
            AudioListener::SetVolume(0.0f);
        }
    } else if (AudioListener::volume() == 0.0f) {
        if (GUI::Button(sound, "", "btnSoundOff")) {
            AudioListener::SetVolume(1.0f);
        }
    }
    if (GUI::Button(Rect{0.8f * W, 0.4f * H, 0.15f * W, 0.15f * W}, "", "btnHelp")) {
        showHelp = true;
    }
    // Read only on this screen, so the key does not quit from the level chooser or the help
    // screen.
    if (engine::Application::IsMobilePlatform() && engine::Input::GetKey("escape")) {
        engine::Application::Quit();
    }
}

void MainMenuScript2::LevelChooser() {
    const float W = scwidth;
    const float H = scheight;
    GUI::DrawTexture(Rect{0, 0.3f * H, W, 0.6f * H}, texLevelsBox);
    if (GUI::Button(Rect{0.13f * W, 0.35f * H, 0.1f * W, 0.1f * H}, "", "btnBack")) {
        showLevels = false;
    }
    struct LevelButton {
        const char* style;
        float x;
        int level;
    };
    static constexpr LevelButton kLevels[] = {
        {"btnLevel1", 0.2f, 1}, {"btnLevel2", 0.4f, 2}, {"btnLevel3", 0.6f, 3}};
    for (const LevelButton& b : kLevels) {
        if (GUI::Button(Rect{b.x * W, 0.53f * H, 0.15f * W, 0.15f * W}, "", b.style)) {
            // Saved before the load, so the opened scene can read the number.
            SavedKeys::CurrentLevel.Set(b.level);
            // Every level button opens the same scene; only the saved number differs.
            engine::Scenes::LoadScene(1);
        }
    }
}

void MainMenuScript2::HelpScreen() {
    const float W = scwidth;
    const float H = scheight;
    GUI::DrawTexture(Rect{0, 0, W, H}, texHelp);
    if (GUI::Button(Rect{0, 0, 0.08f * W, 0.08f * W}, "", "btnBack")) {
        showHelp = false;
    }
}

} // namespace hg::game
