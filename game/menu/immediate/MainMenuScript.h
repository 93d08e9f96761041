#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/GUIStyle.h"

#include <string>

namespace hg::engine {
class GameObject;
class Text;
} // namespace hg::engine

namespace hg::game {

class CameraRotate;

// The classic main menu, drawn with the immediate-mode GUI: a title screen (play, store, sound, more games),
// a stage menu that shows each stage's predator under an orbiting camera and offers the three landscapes, a
// gun store and a quit dialogue. Play loads the chosen landscape's level by build index (1, 2, 3). Guns are
// numbered 1 to 3 here and saved so under "gun_Selected".
class MainMenuScript final : public engine::Component {
public:
    engine::TextureRef texQuitBox;
    engine::TextureRef texTitle;
    engine::TextureRef level_Selection;
    engine::TextureRef stage1, stage2, stage3;
    engine::GUIStyle select_grass, select_Snow;
    engine::GUIStyle lockImage;
    // Title-screen and stage-menu scenery.
    engine::Ref<engine::GameObject> mainMenuContainer, stageMenuContainer;
    engine::Ref<CameraRotate> stageCam;
    engine::Ref<engine::GameObject> wolf, bear, lion;
    engine::GUISkinRef guiSkin;
    engine::Ref<engine::GameObject> grassTerrain, snowTerrain, DesertTerrian;
    bool showSnowEnv = false;
    bool showDesertEnv = false;
    // The first for the first two landscapes, the second for the third.
    engine::MaterialRef bgSkyBox1, bgSkyBox2;
    bool selectGun = false;
    engine::TextureRef storeBg;
    int currGun = 1;
    // Pictures and name labels of guns 2, 1 and 3.
    engine::TextureRef mk11, sniper, worldWar;
    engine::TextureRef mk11Text, sniperText, worldWarText;
    engine::TextureRef tick;
    bool showSelectBtn = false;

    // Declared for the scene; no screen of this menu draws them.
    engine::TextureRef texLevelsBox, texHelp, loadingSnow;
    engine::GUIStyle select_Jungle, storeBtn;
    engine::Ref<engine::Text> txtStage;

    // The maker's page of other games, opened by "btnMoreGames".
    std::string moreGamesLink = "https://play.example.com/store/apps/developer?id=Hunting+Ground+Games";

    void Start() override;
    void Update() override;
    void OnGUI() override;

    // What the screens show, for the scene's tests and the bot.
    int ShownStage() const { return currStage; }
    bool StageLocked() const { return isLocked; }
    bool StagesOpen() const { return showStages; }
    bool QuitOpen() const { return showQuit; }
    bool FirstLandscape() const { return levelGrass; }

    // Width : height of the texts and arrows of the stage menu and the store.
    static constexpr float kLabelShape = 152.0f / 252.0f;

private:
    void UpdateStageDisplay();
    void TitleScreen();
    void StageMenu();
    void Store();
    void QuitDialogue();

    float scwidth = 0;
    float scheight = 0;
    int currStage = 1;
    bool isLocked = false;
    bool showStages = false;
    bool showQuit = false;
    bool levelGrass = true;
    bool showLevelSelection = false;
    bool showHelp = false;
};

} // namespace hg::game
