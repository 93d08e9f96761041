/*
 * Builds the classic main menu with stand-alone scenery and drives it through its screens: title,
 * stage menu, store and quit dialogue. Tests press buttons by style name, which clicks the middle
 * of the rectangle last drawn and steps the world, and then compare the new pass with fixed
 * layouts. They also check what lies behind the picture: saved keys, the volume, which scenery is
 * active, and the scene loaded. Saved keys a test wants to find at the start have to be written
 * before the menu is built, which the fixture allows through a callback.
 */
#include "game/menu/immediate/ImmediateMenuScene.h"

#include "engine/app/ApplicationService.h"
#include "engine/app/RecordingLinkOpener.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsService.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/core/SavedKeys.h"
#include "game/menu/immediate/MainMenuScript.h"
#include "game/shooting/CameraRotate.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace hg::test {
namespace {

using engine::GameObject;
using engine::Rect;
using game::MainMenuScript;
using game::SavedKeys;

// F turns a width into the height of a 252 by 152 picture. The arrows use 0.1 * W * F, which is
// 128 * 0.603 or about 77 pixels.
constexpr float W = 1280, H = 720, F = 152.0f / 252.0f;

// The name is what counts, as drawn pictures are compared by it. A picture field left null would
// be missing from that list, so the fixture fills those the tests name.
engine::TextureRef tex(const char* name) {
    return std::make_shared<engine::Texture>(name, 2, 2);
}

// The menu with its scenery, predators, landscapes and skies, and four scenes in the build to load.
struct MenuScene {
    TestWorld world;
    MainMenuScript* menu = nullptr;
    GameObject *wolf, *bear, *lion, *grass, *snow, *desert, *titleScenery, *stageScenery;
    game::CameraRotate* cam = nullptr;

    // The callback runs once the world is current but before the menu exists, so keys it sets are
    // already there when the menu first reads them.
    explicit MenuScene(engine::Platform platform = engine::Platform::Android,
                       std::function<void()> beforeStart = {}) {
        world.MakeCurrent();
        world.service<engine::ApplicationService>().platform = platform;
        // The order gives the build indices: the menu is 0 and each level has its own number as
        // index, which the tests compare with the active scene.
        for (const char* name : {"ClassicMenu", "Level1", "Level2", "Level3"}) {
            world.scenes().AddScene(name, [](engine::World&) {});
        }
        if (beforeStart) {
            beforeStart();
        }
        engine::World::BuildScope scope(world);
        auto make = [&](const char* name) { return &world.CreateGameObject(name); };
        titleScenery = make("MainMenuContainer");
        stageScenery = make("StageMenuContainer");
        wolf = make("Wolf");
        bear = make("Bear");
        lion = make("Lion");
        grass = make("Grass");
        snow = make("Snow");
        desert = make("Desert");
        GameObject& camObj = *make("StageCamera");
        camObj.AddComponent<engine::Camera>();
        cam = &camObj.AddComponent<game::CameraRotate>();
        // The camera begins on the wolf, the predator of stage 1, which is the stage shown first.
        cam->camTarget = *wolf;
        menu = &make("Menu")->AddComponent<MainMenuScript>();
        MainMenuScript& m = *menu;
        m.mainMenuContainer = *titleScenery;
        m.stageMenuContainer = *stageScenery;
        m.wolf = *wolf;
        m.bear = *bear;
        m.lion = *lion;
        m.stageCam = *cam;
        m.grassTerrain = *grass;
        m.snowTerrain = *snow;
        m.DesertTerrian = *desert;
        // The three landscape cards take their styles from fields of the menu, while the other
        // buttons find theirs by name in the skin below. That is why these names are not in the
        // skin's list. "lockImage" is the card of the desert.
        m.select_grass = engine::GUIStyle("select_grass");
        m.select_Snow = engine::GUIStyle("select_Snow");
        m.lockImage = engine::GUIStyle("lockImage");
        m.bgSkyBox1 = engine::makeMaterial("Sky1", glm::vec4(1), "Skybox");
        m.bgSkyBox2 = engine::makeMaterial("Sky2", glm::vec4(1), "Skybox");
        m.texTitle = tex("title");
        m.texQuitBox = tex("quit box");
        m.level_Selection = tex("landscapes");
        m.stage1 = tex("stage 1");
        m.stage2 = tex("stage 2");
        m.stage3 = tex("stage 3");
        m.storeBg = tex("store");
        m.sniper = tex("sniper");
        m.mk11 = tex("mk11");
        m.worldWar = tex("world war");
        m.sniperText = tex("sniper name");
        m.mk11Text = tex("mk11 name");
        m.worldWarText = tex("world war name");
        m.tick = tex("tick");
        m.guiSkin = skinWith({"btnPlay", "storeBtn", "btnSoundOn", "btnSoundOff", "btnMoreGames", "btnBack",
                              "btnPreLevel", "btnNextLevel", "btnPlayLocked", "btnPlayStage", "selected",
                              "btnYes", "btnNo"});
    }
    // The first frames start the menu and leave a GUI pass behind. Without them there would be no
    // drawn button to press.
    void start() { world.step(2); }
    // Sends the key press for back and runs two frames, so the next look at the buttons sees the
    // screen it led to.
    void Back() {
        world.service<engine::InputSystem>().script().PressKey("escape");
        world.step(2);
    }
    std::vector<DrawnButton> Buttons() { return drawnButtons(world); }
};

// The stage menu's and the store's arrows and texts keep a 152:252 shape.
const std::vector<DrawnButton> kTitle = {
    {"btnPlay", {0.4f * W, 0.56f * H, 0.2f * W, 0.2f * W}},
    {"storeBtn", {0.85f * W, 0.46f * H, 0.12f * W, 0.12f * W}},
    {"btnSoundOff", {0.85f * W, 0.21f * H, 0.12f * W, 0.12f * W}},
    {"btnMoreGames", {0.85f * W, 0.7f * H, 0.12f * W, 0.12f * W}},
};
// Listed in drawing order, and the arrow test relies on it: entry 5 is the play button, whose
// style tells whether the stage is locked. The cards stand 0.29 H apart and are 0.27 H high, which
// leaves 14.4 pixels between them.
const std::vector<DrawnButton> kStages = {
    {"select_grass", {0.027f * W, 0.085f * H, 0.23f * W, 0.27f * H}},
    {"select_Snow", {0.027f * W, 0.375f * H, 0.23f * W, 0.27f * H}},
    {"lockImage", {0.027f * W, 0.665f * H, 0.23f * W, 0.27f * H}},
    {"btnBack", {0.27f * W, 0.83f * H, 0.17f * W, 0.06f * W}},
    {"btnPreLevel", {0.27f * W, 0.4f * H, 0.06f * W, 0.1f * W* F}},
    {"btnPlayStage", {0.79f * W, 0.83f * H, 0.17f * W, 0.1f * W* F}},
    {"btnNextLevel", {0.9f * W, 0.4f * H, 0.06f * W, 0.1f * W* F}},
};
// Drawn while the gun on show is not the saved one: the first button offers to choose it.
const std::vector<DrawnButton> kStoreOtherGun = {
    {"selected", {0.79f * W, 0.86f * H, 0.17f * W, 0.1f * W* F}},
    {"btnPreLevel", {0.08f * W, 0.5f * H, 0.06f * W, 0.1f * W* F}},
    {"btnNextLevel", {0.88f * W, 0.5f * H, 0.06f * W, 0.1f * W* F}},
    {"btnBack", {0.04f * W, 0.86f * H, 0.17f * W, 0.06f * W}},
};
// Once the shown gun is the saved one, play takes the place of the choose button in the same
// rectangle. The other three buttons stay as they were, so the first entry is enough to tell the
// two states apart.
const std::vector<DrawnButton> kStoreSavedGun = {
    {"btnPlayStage", {0.79f * W, 0.86f * H, 0.17f * W, 0.1f * W* F}},
    {"btnPreLevel", {0.08f * W, 0.5f * H, 0.06f * W, 0.1f * W* F}},
    {"btnNextLevel", {0.88f * W, 0.5f * H, 0.06f * W, 0.1f * W* F}},
    {"btnBack", {0.04f * W, 0.86f * H, 0.17f * W, 0.06f * W}},
};
// The dialogue replaces the buttons of the screen it covers, so these two are the whole list
// whether it opens over the title or the store.
const std::vector<DrawnButton> kQuit = {
    {"btnYes", {0.2f * W, 0.53f * H, 0.15f * W, 0.15f * W}},
    {"btnNo", {0.6f * W, 0.53f * H, 0.15f * W, 0.15f * W}},
};

struct ScreenCase {
    const char* screen;
    // Leads a freshly started menu to the screen. The title needs no step, so its function is
    // empty.
    std::function<void(MenuScene&)> open;
    std::vector<DrawnButton> buttons;
    std::vector<std::string> textures;
};

TEST(MainMenuScript, EachScreenDrawsItsButtonsAndPicturesWhereTheMenuLaysThemOut) {
    const ScreenCase cases[] = {
        {"title", [](MenuScene&) {}, kTitle, {"title"}},
        {"stage menu",
         [](MenuScene& s) { pressButton(s.world, "btnPlay"); },
         kStages,
         {"stage 1", "landscapes"}},
        {"store, gun 1 not yet chosen",
         [](MenuScene& s) { pressButton(s.world, "storeBtn"); },
         kStoreOtherGun,
         {"store", "sniper name", "sniper"}},
        {"store, gun 1 chosen",
         [](MenuScene& s) {
             // Nothing is saved yet, so even gun 1 has to be chosen first. The press saves it,
             // which turns the button into play and adds the tick.
             pressButton(s.world, "storeBtn");
             pressButton(s.world, "selected");
         },
         kStoreSavedGun,
         {"store", "sniper name", "sniper", "tick"}},
        {"quit dialogue over the title", [](MenuScene& s) { s.Back(); }, kQuit, {"title", "quit box"}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.screen);
        // Each case gets a new menu, so a gun chosen or a dialogue opened in one cannot change
        // what the next one draws.
        MenuScene s;
        s.start();
        c.open(s);
        EXPECT_EQ(s.Buttons(), c.buttons);
        EXPECT_EQ(drawnTextures(s.world), c.textures);
    }
}

// Reading with -1 as the fallback tells a key saved as 0 from one that was never written. As the
// style names the present state, the silent menu shows "btnSoundOff", and pressing that turns the
// sound on.
TEST(MainMenuScript, StartsSilentOnAFreshInstallAndTheSoundButtonTogglesAndSaves) {
    MenuScene s;
    s.start();
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(SavedKeys::MaxStages.Get(-1), 3);
    EXPECT_EQ(SavedKeys::MaxGuns.Get(-1), 3);
    EXPECT_TRUE(SavedKeys::Stage2UnlockFlag.Has());
    EXPECT_EQ(SavedKeys::Stage3UnlockFlag.Get(-1), 0);

    pressButton(s.world, "btnSoundOff");
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(SavedKeys::AppVolume.Get(-1), 1);
    pressButton(s.world, "btnSoundOn");
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(SavedKeys::AppVolume.Get(-1), 0);

    // A volume the menu did not set shows no sound button at all.
    engine::AudioListener::SetVolume(0.5f);
    // The commands are those of the last pass, so a frame has to run before the new volume can
    // show.
    s.world.step(1);
    for (const DrawnButton& b : s.Buttons()) {
        // rfind with position 0 looks at the very start of the text: it gives 0 when the style
        // begins with "btnSound" and npos otherwise.
        EXPECT_NE(b.style.rfind("btnSound", 0), 0u) << b.style;
    }
}

TEST(MainMenuScript, SavedSoundOnStartsAtFullVolume) {
    MenuScene s(engine::Platform::Android, [] { SavedKeys::AppVolume.Set(1); });
    s.start();
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(buttonRect(s.world, "btnSoundOn"), (Rect{0.85f * W, 0.21f * H, 0.12f * W, 0.12f * W}));
}

// Stage 3 is unlocked beforehand and stage 2 is left locked, so the play button has to change on
// the way. The steps go from 1 to 3, 2, 3 and back to 1, which crosses the end of the row in both
// directions.
TEST(MainMenuScript, StageArrowsWrapAroundShowingEachPredatorAndItsLock) {
    MenuScene s(engine::Platform::Android, [] { SavedKeys::Stage3UnlockFlag.Set(1); });
    s.start();
    pressButton(s.world, "btnPlay");
    // Opening the stage menu swaps the two sets of scenery.
    EXPECT_FALSE(s.titleScenery->activeSelf());
    EXPECT_TRUE(s.stageScenery->activeSelf());

    struct Step {
        const char* arrow;
        int stage;
        GameObject* shown;
        const char* play;
    };
    const Step steps[] = {
        {"btnPreLevel", 3, s.lion, "btnPlayStage"},  // from 1 round to the last
        {"btnPreLevel", 2, s.bear, "btnPlayLocked"}, // stage 2 not unlocked
        {"btnNextLevel", 3, s.lion, "btnPlayStage"},
        {"btnNextLevel", 1, s.wolf, "btnPlayStage"}, // from the last round to 1
    };
    for (const Step& st : steps) {
        pressButton(s.world, st.arrow);
        SCOPED_TRACE(st.stage);
        EXPECT_EQ(s.menu->ShownStage(), st.stage);
        EXPECT_EQ(s.cam->camTarget.get(), st.shown);
        // Exactly one predator may be active, the one the camera is aimed at, so the other two are
        // checked for being hidden.
        for (GameObject* p : {s.wolf, s.bear, s.lion}) {
            EXPECT_EQ(p->activeSelf(), p == st.shown) << p->name;
        }
        EXPECT_EQ(s.Buttons()[5].style, st.play);
    }

    // The locked play button does nothing.
    pressButton(s.world, "btnPreLevel");
    // The steps ended on stage 1, so two presses back pass stage 3 and stop at the locked stage 2.
    pressButton(s.world, "btnPreLevel");
    pressButton(s.world, "btnPlayLocked");
    EXPECT_FALSE(s.world.scenes().LoadPending());
    // The fixture puts its objects straight into the world without loading a scene, so the index
    // is still -1 unless a press has loaded one.
    EXPECT_EQ(s.world.scenes().ActiveSceneIndex(), -1);
}

TEST(MainMenuScript, PlayLoadsTheLevelOfTheChosenLandscapeWhoseCardIsHighlighted) {
    struct Case {
        const char* landscape; // button pressed before play; none: the state at start
        int scene;
        bool grass, snow, desert;
        int sky; // 0: untouched, 1 or 2
    };
    // Without a choice all three terrains are still active, yet play goes to level 1. Choosing a
    // card leaves its own terrain alone active. Grass and snow share the first sky, and the desert
    // has the second.
    const Case cases[] = {
        {nullptr, 1, true, true, true, 0},
        {"select_grass", 1, true, false, false, 1},
        {"select_Snow", 2, false, true, false, 1},
        {"lockImage", 3, false, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.landscape ? c.landscape : "as at start");
        MenuScene s;
        s.start();
        pressButton(s.world, "btnPlay");
        if (c.landscape) {
            pressButton(s.world, c.landscape);
        }
        EXPECT_EQ(s.grass->activeSelf(), c.grass);
        EXPECT_EQ(s.snow->activeSelf(), c.snow);
        EXPECT_EQ(s.desert->activeSelf(), c.desert);
        const engine::MaterialRef sky = c.sky == 0   ? nullptr
                                        : c.sky == 1 ? s.menu->bgSkyBox1
                                                     : s.menu->bgSkyBox2;
        // With sky 0 there is no material to compare, so the check is left out for the state at
        // start.
        if (sky) {
            EXPECT_EQ(engine::RenderSettings::Skybox(), sky);
        }
        // The card of the landscape Play goes to is the one drawn bright.
        const std::pair<const char*, int> cards[] = {
            {"select_grass", 1}, {"select_Snow", 2}, {"lockImage", 3}};
        for (const auto& [style, scene] : cards) {
            for (const auto& command : s.world.service<engine::GuiSystem>().Commands()) {
                if (command.styleName == style) {
                    // The comparison works both ways: with scene 2, the snow card must have full
                    // red and the other two must not. At start this means the grass card is bright
                    // although nobody has pressed it.
                    EXPECT_EQ(command.color.r == 1.0f, scene == c.scene) << style;
                }
            }
        }
        pressButton(s.world, "btnPlayStage");
        EXPECT_EQ(s.world.scenes().ActiveSceneIndex(), c.scene);
    }
}

TEST(MainMenuScript, StoreMarksTheSavedGunAndSavesGunsNumberedFromOne) {
    MenuScene s;
    s.start();
    pressButton(s.world, "storeBtn");
    pressButton(s.world, "btnPreLevel"); // from 1 round to 3
    EXPECT_EQ(s.menu->currGun, 3);
    EXPECT_EQ(drawnTextures(s.world), (std::vector<std::string>{"store", "world war name", "world war"}));
    // Gun 3's name is wider than the others'.
    EXPECT_EQ(s.world.service<engine::GuiSystem>().Commands()[1].rect,
              (Rect{0.4f * W, 0.25f * H, 0.3f * W, 0.08f * W * F}));
    pressButton(s.world, "selected");
    EXPECT_EQ(SavedKeys::gun_Selected.Get(-1), 3);
    EXPECT_EQ(s.Buttons().front().style, "btnPlayStage");
    // Looking at another gun does not change the saved one. Gun 3 stays saved, so gun 1 is again
    // offered for choosing.
    pressButton(s.world, "btnNextLevel");
    EXPECT_EQ(s.menu->currGun, 1);
    EXPECT_EQ(s.Buttons().front().style, "selected");

    // Play on the saved gun goes on to the stage menu.
    pressButton(s.world, "btnPreLevel");
    pressButton(s.world, "btnPlayStage");
    EXPECT_TRUE(s.menu->StagesOpen());
    // Going on to the stages must also close the store, or both screens would count as open.
    EXPECT_FALSE(s.menu->selectGun);
}

TEST(MainMenuScript, TheLastStoreGunStillArmsTheLevelsThreeGunRifleRack) {
    MenuScene s;
    s.start();
    pressButton(s.world, "storeBtn");
    pressButton(s.world, "btnPreLevel");
    pressButton(s.world, "selected");
    ASSERT_EQ(SavedKeys::gun_Selected.Get(-1), 3);

    // The level counts its guns from 0: number 3 lies past the rack, and the first gun is handed over.
    kit::GunHandler* handler = nullptr;
    std::vector<kit::Gun*> guns;
    {
        // The handler is added before its camera and guns exist, so all of them are created in one
        // build scope. No frame runs after the block, and the checks expect the handler to have
        // picked its gun by the time the scope has closed.
        engine::World::BuildScope scope(s.world);
        auto& player = s.world.CreateGameObject("Player");
        handler = &player.AddComponent<kit::GunHandler>();
        auto& view = s.world.CreateGameObject("View", &player.transform());
        handler->viewCamera = view.AddComponent<engine::Camera>();
        for (int i = 0; i < 3; ++i) {
            guns.push_back(&s.world.CreateGameObject("Gun", &view.transform()).AddComponent<kit::Gun>());
        }
    }
    EXPECT_EQ(handler->currentGun.get(), guns[0]);
    EXPECT_TRUE(guns[0]->gameObject().activeSelf());
    // The fallback is reported once in the log, with the saved number and the size of the rack.
    // The guns have the indices 0 to 2, so 3 is the first number past the end.
    EXPECT_EQ(s.world.log().Count("GunHandler: no gun at 3 of 3, taking the first"), 1);
}

// What back does depends on the screen. In the stage menu it returns to the title without asking,
// while over the store it opens the quit dialogue, and a second press closes it again.
TEST(MainMenuScript, BackKeyOnAndroidClosesTheStageMenuAndTogglesTheQuitDialogueOverTheStore) {
    MenuScene s;
    s.start();
    pressButton(s.world, "btnPlay");
    s.Back();
    EXPECT_FALSE(s.menu->StagesOpen());
    EXPECT_FALSE(s.menu->QuitOpen());

    pressButton(s.world, "storeBtn");
    s.Back();
    EXPECT_EQ(s.Buttons(), kQuit);
    // Over the store the dialogue's box is the one picture drawn, whereas over the title the title
    // picture stays visible behind it.
    EXPECT_EQ(drawnTextures(s.world), (std::vector<std::string>{"quit box"}));
    pressButton(s.world, "btnNo");
    EXPECT_EQ(s.Buttons(), kStoreOtherGun);
    // The first press opens the dialogue and the second closes it, which must lead back to the
    // store and not to the title.
    s.Back();
    s.Back();
    EXPECT_EQ(s.Buttons(), kStoreOtherGun);

    s.Back();
    pressButton(s.world, "btnYes");
    EXPECT_TRUE(s.world.QuitRequested());
}

// The same key is tried on the title and in the stage menu, the two places where Android would
// open the dialogue or close the stages.
TEST(MainMenuScript, BackKeyDoesNothingOnTheDesktop) {
    MenuScene s(engine::Platform::Desktop);
    s.start();
    s.Back();
    EXPECT_EQ(s.Buttons(), kTitle);
    pressButton(s.world, "btnPlay");
    s.Back();
    EXPECT_TRUE(s.menu->StagesOpen());
}

TEST(MainMenuScript, MoreGamesOpensTheMakersPageThroughTheSafeLinkOpener) {
    MenuScene s;
    // The service takes ownership of the recorder and hands back a reference, which the test keeps
    // to read the opened addresses without starting a browser.
    auto& opener = s.world.service<engine::ApplicationService>().SetLinkOpener(
        std::make_unique<engine::RecordingLinkOpener>());
    s.menu->moreGamesLink = "javascript:alert(1)";
    s.start();
    pressButton(s.world, "btnMoreGames");
    EXPECT_TRUE(opener.opened.empty());
    // The link is changed after the menu has started, so the press has to use the field's present
    // value. The script address before it was not passed on, and the https one must arrive
    // unchanged as the single entry.
    s.menu->moreGamesLink = "https://play.example.com/store/apps/developer?id=Maker";
    pressButton(s.world, "btnMoreGames");
    EXPECT_EQ(opener.opened,
              (std::vector<std::string>{"https://play.example.com/store/apps/developer?id=Maker"}));
}

} // namespace
} // namespace hg::test
