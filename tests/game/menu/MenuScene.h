#pragma once

#include "engine/app/ApplicationService.h"
#include "engine/app/RecordingLinkOpener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/menu/BulletSelection.h"
#include "game/menu/LoadingScene.h"
#include "game/menu/MainMenu.h"
#include "game/menu/Setting.h"
#include "game/menu/StageSelection.h"
#include "game/menu/TopBar.h"
#include "game/menu/WeaponSelecion.h"
#include "game/shooting/CameraRotate.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace hg::test {

using engine::GameObject;
using engine::Ref;

// The objects of the smallest menu scene: the bar, every screen with its buttons and displays, the settings
// and the sounds. Rewritten each time the scene is built.
struct MenuObjects {
    game::TopBar* bar = nullptr;
    game::MainMenu* main = nullptr;
    game::StageSelection* stage = nullptr;
    game::WeaponSelecion* weapon = nullptr;
    game::BulletSelection* bullet = nullptr;
    game::Setting* setting = nullptr;
    game::LoadingScene* loading = nullptr;
    game::Constants* constants = nullptr;
    engine::AudioSource* music = nullptr;

    GameObject* settingBtn = nullptr;
    GameObject* exitBtn = nullptr;
    GameObject* mainContainer = nullptr;
    GameObject* exitPanel = nullptr;

    std::vector<GameObject*> stageAnimals, environments;
    std::vector<engine::MaterialRef> skies;
    engine::Text* stageName = nullptr;
    GameObject* stageContainer = nullptr;
    GameObject* stageNext = nullptr;
    GameObject* stageLock = nullptr;
    game::CameraRotate* stageCam = nullptr;

    std::vector<GameObject*> guns;
    GameObject* gunContainer = nullptr;
    GameObject* gunNext = nullptr;
    GameObject* gunVideo = nullptr;

    std::vector<GameObject*> bullets;
    GameObject* bulletContainer = nullptr;
    GameObject* bulletSelect = nullptr;
    GameObject* bulletVideo = nullptr;

    engine::Slider* slider = nullptr;
    engine::Image* soundImg = nullptr;
    engine::Image* musicImg = nullptr;
    engine::SpriteRef soundOn = engine::makeSprite("soundOn", 8, 8);
    engine::SpriteRef soundOff = engine::makeSprite("soundOff", 8, 8);
    engine::SpriteRef musicOn = engine::makeSprite("musicOn", 8, 8);
    engine::SpriteRef musicOff = engine::makeSprite("musicOff", 8, 8);

    std::vector<GameObject*> tips;
    engine::Image* fillBar = nullptr;
    engine::Text* percent = nullptr;

    GameObject& screen(const char* name) const;
};

void buildMenuScene(engine::World& w, MenuObjects& out);

// A world with the menu scene "MainMenu" and empty level scenes "Level1".."Level3" in its build list.
class MenuSceneFixture : public ::testing::Test {
protected:
    MenuSceneFixture();

    // Loads "MainMenu" and runs its first frames, then forgets the sounds played so far.
    void OpenMenu();
    void step(int frames = 1) { world.step(frames); }
    // Clicks heard since the record was last cleared.
    int Clicks();
    // Times the clip of that name has started since the record was last cleared.
    int Heard(std::string_view clip);
    void ClearSounds() { world.service<engine::AudioSystem>().ClearPlayed(); }
    void PressBackKey();
    bool Active(const GameObject* g) const { return g->activeInHierarchy(); }
    // The bar's visible button: "settings" or "back" (or "both"/"none" when the bar is inconsistent).
    std::string BarButton() const;
    std::vector<std::string> LinksOpened();
    bool Logged(std::string_view text) { return world.log().contains(text); }

    TestWorld world;
    MenuObjects m;
};

} // namespace hg::test
