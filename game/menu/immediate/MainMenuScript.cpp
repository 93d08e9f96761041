/*
 * Runs the classic menu from three flags: showStages, showQuit and selectGun decide, in that
 * order, which screen OnGUI draws, with the title screen when none is set. The screens change
 * these flags and the stage number; Update then matches the scene to them, switching the
 * containers, showing the current stage's animal and setting isLocked, which StageMenu reads for
 * its play button. Start writes the saved limits and missing unlock flags first, as the arrows and
 * the lock test read them.
 */
#include "game/menu/immediate/MainMenuScript.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "game/core/SavedKeys.h"
#include "game/menu/LinkNotice.h"
#include "game/shooting/CameraRotate.h"

namespace hg::game {

using engine::AudioListener;
using engine::Debug;
using engine::GUI;
using engine::Rect;

void MainMenuScript::Start() {
    // The size is read once here, so the layout does not follow a later change of resolution.
    scwidth = static_cast<float>(engine::Screen::Width());
    scheight = static_cast<float>(engine::Screen::height());
    levelGrass = true;
    // The limits are rewritten at each start, while the unlock flags below are created only if
    // missing, so that progress is kept.
    SavedKeys::MaxStages.Set(3);
    SavedKeys::MaxGuns.Set(3);
    // The volume becomes exactly 0 or 1, the two values TitleScreen tests for; at any other it
    // would draw no sound button.
    AudioListener::SetVolume(SavedKeys::AppVolume.Get(0) == 0 ? 0.0f : 1.0f);
    if (!SavedKeys::Stage2UnlockFlag.Has()) {
        SavedKeys::Stage2UnlockFlag.Set(0);
    }
    if (!SavedKeys::Stage3UnlockFlag.Has()) {
        SavedKeys::Stage3UnlockFlag.Set(0);
    }
    showStages = showLevelSelection = showHelp = showQuit = false;
    currStage = 1;
    currGun = 1;
    mainMenuContainer->SetActive(true);
    stageMenuContainer->SetActive(false);
    showSnowEnv = showDesertEnv = false;
    showSelectBtn = true;
}

void MainMenuScript::Update() {
    if (showStages) {
        mainMenuContainer->SetActive(false);
        stageMenuContainer->SetActive(true);
        UpdateStageDisplay();
    } else {
        mainMenuContainer->SetActive(true);
        stageMenuContainer->SetActive(false);
    }
    if (engine::Application::IsMobilePlatform() && engine::Input::GetKeyDown("escape")) {
        // An open stage menu closes first; elsewhere the key toggles the quit dialogue. Over the
        // store, selectGun stays set, so answering no returns there.
        if (showStages) {
            showStages = false;
        } else {
            showQuit = !showQuit;
        }
    }
}

// Runs on each update while the stage menu is open, so an arrow press or a new unlock shows
// without further calls. A stage with a flag is open only when the flag is exactly 1.
void MainMenuScript::UpdateStageDisplay() {
    engine::GameObject* shown = nullptr;
    switch (currStage) {
    case 1:
        shown = &*wolf;
        isLocked = false;
        break;
    case 2:
        shown = &*bear;
        isLocked = SavedKeys::Stage2UnlockFlag.Get(0) != 1;
        break;
    case 3:
        shown = &*lion;
        isLocked = SavedKeys::Stage3UnlockFlag.Get(0) != 1;
        break;
    // A number outside the three stages keeps the last animal and the last lock.
    default:
        return;
    }
    stageCam->camTarget = *shown;
    for (engine::GameObject* p : {&*wolf, &*bear, &*lion}) {
        p->SetActive(p == shown);
    }
}

void MainMenuScript::OnGUI() {
    GUI::SetSkin(guiSkin);
    const float W = scwidth;
    const float H = scheight;
    // The title stays up behind the quit dialogue, unless that was opened from the store.
    if (!showStages && !selectGun) {
        GUI::DrawTexture(Rect{0.2f * W, 0.1f * H, 0.6f * W, 0.35f * H}, texTitle);
    }
    if (showStages) {
        StageMenu();
    } else if (showQuit) {
        QuitDialogue();
    } else if (selectGun) {
        Store();
    } else {
        TitleScreen();
    }
}

void MainMenuScript::TitleScreen() {
    const float W = scwidth;
    const float H = scheight;
    if (GUI::Button(Rect{0.4f * W, 0.56f * H, 0.2f * W, 0.2f * W}, "", "btnPlay")) {
        showStages = true;
    }
    if (GUI::Button(Rect{0.85f * W, 0.46f * H, 0.12f * W, 0.12f * W}, "", "storeBtn")) {
        selectGun = true;
    }
    const Rect sound{0.85f * W, 0.21f * H, 0.12f * W, 0.12f * W};
    if (AudioListener::volume() == 1.0f) {
        if (GUI::Button(sound, "", "btnSoundOn")) {
            AudioListener::SetVolume(0.0f);
            SavedKeys::AppVolume.Set(0);
        }
    } else if (AudioListener::volume() == 0.0f) {
        if (GUI::Button(sound, "", "btnSoundOff")) {
            AudioListener::SetVolume(1.0f);
            SavedKeys::AppVolume.Set(1);
        }
    }
    if (GUI::Button(Rect{0.85f * W, 0.7f * H, 0.12f * W, 0.12f * W}, "", "btnMoreGames")) {
        openLink(moreGamesLink);
    }
}

void MainMenuScript::StageMenu() {
    const float W = scwidth;
    const float H = scheight;
    // Heights built from F follow the width, not H: at W = 1280 an arrow is 76.8 wide and 128 *
    // 152 / 252 = 77.2 high, so it stays nearly square on any screen.
    const float F = kLabelShape;
    const engine::TextureRef* label = currStage == 1   ? &stage1
                                      : currStage == 2 ? &stage2
                                      : currStage == 3 ? &stage3
                                                       : nullptr;
    if (label) {
        GUI::DrawTexture(Rect{0.53f * W, 0.83f * H, 0.16f * W, 0.09f * W * F}, *label);
    }
    GUI::DrawTexture(Rect{0.01f * W, 0.01f * H, 0.25f * W, 0.97f * H}, level_Selection);

    // The three landscape cards are one size, one under the other; the one picked is drawn bright and the
    // others dimmed, so the player sees which landscape Play takes them to.
    const glm::vec4 bright = GUI::color();
    const glm::vec4 dimmed = bright * glm::vec4(0.45f, 0.45f, 0.45f, 1.0f);
    // Sets the GUI colour as a side effect, before the button that uses the returned rectangle is
    // drawn. The cards start 0.29 H apart and are 0.27 H high, which leaves gaps of 0.02 H.
    const auto card = [&](float y, bool picked) {
        GUI::setColor(picked ? bright : dimmed);
        return Rect{0.027f * W, y * H, 0.23f * W, 0.27f * H};
    };
    // Each card sets all three landscape flags, so exactly one is true; the play button relies on
    // that to load a single scene.
    if (GUI::Button(card(0.085f, levelGrass), "", select_grass)) {
        Debug::Log("GrassEnvironment");
        engine::RenderSettings::SetSkybox(bgSkyBox1);
        DesertTerrian->SetActive(false);
        snowTerrain->SetActive(false);
        grassTerrain->SetActive(true);
        levelGrass = true;
        showSnowEnv = false;
        showDesertEnv = false;
    }
    if (GUI::Button(card(0.375f, showSnowEnv), "", select_Snow)) {
        engine::RenderSettings::SetSkybox(bgSkyBox1);
        Debug::Log("snowEnvironment");
        DesertTerrian->SetActive(false);
        grassTerrain->SetActive(false);
        snowTerrain->SetActive(true);
        levelGrass = false;
        showSnowEnv = true;
        showDesertEnv = false;
    }
    if (GUI::Button(card(0.665f, showDesertEnv), "", lockImage)) {
        engine::RenderSettings::SetSkybox(bgSkyBox2);
        snowTerrain->SetActive(false);
        grassTerrain->SetActive(false);
        DesertTerrian->SetActive(true);
        levelGrass = false;
        showSnowEnv = false;
        showDesertEnv = true;
        Debug::Log("patanai");
    }
    // Without this, the buttons below would take the tint of the last card.
    GUI::setColor(bright);

    if (GUI::Button(Rect{0.27f * W, 0.83f * H, 0.17f * W, 0.06f * W}, "", "btnBack")) {
        showStages = false;
    }
    const int maxStages = SavedKeys::MaxStages.Get(0);
    if (GUI::Button(Rect{0.27f * W, 0.4f * H, 0.06f * W, 0.1f * W * F}, "", "btnPreLevel")) {
        // The stage wraps both ways: with 3 stages, back from 1 gives 3 and next from 3 gives 1.
        currStage = currStage == 1 ? maxStages : currStage - 1;
    }
    const Rect play{0.79f * W, 0.83f * H, 0.17f * W, 0.1f * W * F};
    // A locked stage draws the button but ignores its result, so a press does nothing. The stage
    // only decides whether play works; the landscape alone picks the scene.
    if (isLocked) {
        GUI::Button(play, "", "btnPlayLocked");
    } else if (GUI::Button(play, "", "btnPlayStage")) {
        if (levelGrass) {
            engine::Scenes::LoadScene(1);
        } else if (showSnowEnv) {
            engine::Scenes::LoadScene(2);
        }
        if (showDesertEnv) {
            engine::Scenes::LoadScene(3);
        }
    }
    if (GUI::Button(Rect{0.9f * W, 0.4f * H, 0.06f * W, 0.1f * W * F}, "", "btnNextLevel")) {
        currStage = currStage == maxStages ? 1 : currStage + 1;
        Debug::Logf("{}", currStage);
    }
}

void MainMenuScript::Store() {
    const float W = scwidth;
    const float H = scheight;
    const float F = kLabelShape;
    GUI::DrawTexture(Rect{0.16f * W, 0.2f * H, 0.7f * W, 0.63f * H}, storeBg);

    const Rect select{0.79f * W, 0.86f * H, 0.17f * W, 0.1f * W * F};
    if (currGun >= 1 && currGun <= 3) {
        const engine::TextureRef& name = currGun == 1 ? sniperText : currGun == 2 ? mk11Text : worldWarText;
        const engine::TextureRef& picture = currGun == 1 ? sniper : currGun == 2 ? mk11 : worldWar;
        const float d = currGun == 3 ? 0.3f : 0.2f;
        GUI::DrawTexture(Rect{0.4f * W, 0.25f * H, d * W, 0.08f * W * F}, name);
        GUI::DrawTexture(Rect{0.28f * W, 0.48f * H, 0.5f * W, 0.2f * W * F}, picture);
        // Select and play share one rectangle, and showSelectBtn keeps them from being drawn
        // together. Pressing select saves the number, so the next pass takes the other branch and
        // offers play with the tick.
        if (SavedKeys::gun_Selected.Get(0) != currGun) {
            showSelectBtn = true;
        } else {
            showSelectBtn = false;
            if (GUI::Button(select, "", "btnPlayStage")) {
                // Both flags change together: clearing selectGun makes the stage menu's back
                // button lead to the title rather than the store.
                selectGun = false;
                showStages = true;
            }
            GUI::DrawTexture(Rect{0.46f * W, 0.5f * H, 0.06f * W, 0.08f * H}, tick);
        }
    }
    if (showSelectBtn && GUI::Button(select, "", "selected")) {
        SavedKeys::gun_Selected.Set(currGun);
    }
    const int maxGuns = SavedKeys::MaxGuns.Get(0);
    if (GUI::Button(Rect{0.08f * W, 0.5f * H, 0.06f * W, 0.1f * W * F}, "", "btnPreLevel")) {
        currGun = currGun == 1 ? maxGuns : currGun - 1;
    }
    if (GUI::Button(Rect{0.88f * W, 0.5f * H, 0.06f * W, 0.1f * W * F}, "", "btnNextLevel")) {
        currGun = currGun == maxGuns ? 1 : currGun + 1;
    }
    if (GUI::Button(Rect{0.04f * W, 0.86f * H, 0.17f * W, 0.06f * W}, "", "btnBack")) {
        selectGun = false;
    }
}

void MainMenuScript::QuitDialogue() {
    const float W = scwidth;
    const float H = scheight;
    // The box keeps the shape 1280 : 720 over the full width and is centred in height: at 1920 by
    // 1200 it is 1080 high and starts at 60. On a screen wider than that shape the top is
    // negative, and equal strips fall outside above and below.
    const float boxH = W * 720.0f / 1280.0f;
    GUI::DrawTexture(Rect{0, (H - boxH) * 0.5f, W, boxH}, texQuitBox);
    if (GUI::Button(Rect{0.2f * W, 0.53f * H, 0.15f * W, 0.15f * W}, "", "btnYes")) {
        engine::Application::Quit();
    }
    if (GUI::Button(Rect{0.6f * W, 0.53f * H, 0.15f * W, 0.15f * W}, "", "btnNo")) {
        showQuit = false;
    }
}

} // namespace hg::game
