/*
 * Keeps one number, the browsed stage, which OnGUI's buttons change and Update turns into a
 * picture: the matching preview is switched on and made the orbit camera's target. Both run off
 * the same field, so a click shows its result at the next Update. The layout is in fractions of
 * the screen size read once in the constructor.
 */
#include "game/level/LevelManager.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Text.h"
#include "game/core/SavedKeys.h"
#include "game/shooting/CameraRotate.h"

#include <fmt/format.h>

#include <array>

namespace hg::game {

using engine::GUI;
using engine::Rect;

LevelManager::LevelManager()
    : scwidth(static_cast<float>(engine::Screen::Width())),
      scheight(static_cast<float>(engine::Screen::height())) {}

void LevelManager::Start() {
    currlevel = 1;
}

void LevelManager::Update() {
    if (currlevel >= 1 && currlevel <= 3) {
        // All three references are dereferenced before one is picked, so each must be set even
        // while its stage is not browsed.
        const std::array<engine::GameObject*, 3> previews{&*wolf, &*bear, &*lion};
        engine::GameObject& shown = *previews[static_cast<std::size_t>(currlevel - 1)];
        if (auto* orbit = mainCam->GetComponent<CameraRotate>()) {
            orbit->camTarget = shown;
        }
        for (engine::GameObject* p : previews) {
            p->SetActive(p == &shown);
        }
    }
    if (engine::Application::IsMobilePlatform() && engine::Input::GetKeyDown("escape")) {
        engine::Scenes::LoadScene(0);
    }
}

void LevelManager::OnGUI() {
    const float W = scwidth;
    const float H = scheight;
    GUI::SetSkin(guiSkin);
    txtStage->text = fmt::format("Stage {}", currlevel);

    if (GUI::Button(Rect{0, 0, 0.1f * W, 0.1f * W}, "", "btnBack")) {
        engine::Scenes::LoadScene(0);
    }
    if (GUI::Button(Rect{0, 0.7f * H, 0.25f * W, 0.2f * H}, "", "btnPreLevel")) {
        // Wraps below the first stage: with a saved MaxLevel of 3, repeated clicks from stage 1 go
        // to 3, 2, 1 and 3 again.
        currlevel = currlevel == 1 ? SavedKeys::MaxLevel.Get(0) : currlevel - 1;
    }
    const Rect play{0.375f * W, 0.7f * H, 0.25f * W, 0.2f * H};
    if (currlevel == 1) {
        if (GUI::Button(play, "", "btnPlayStage")) {
            engine::Scenes::LoadScene(2);
        }
    } else {
        // Drawn for its look only; the click result is dropped.
        GUI::Button(play, "", "btnPlayLocked");
    }
    if (GUI::Button(Rect{0.75f * W, 0.7f * H, 0.25f * W, 0.2f * H}, "", "btnNextLevel")) {
        currlevel = currlevel == SavedKeys::MaxLevel.Get(0) ? 1 : currlevel + 1;
    }
}

} // namespace hg::game
