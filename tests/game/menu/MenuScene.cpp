/*
 * Builds a small menu scene in code and gives tests handles to its objects. The fixture's
 * constructor only registers buildMenuScene as the loader of "MainMenu"; OpenMenu loads that
 * scene, which runs the build and refills m. Tests then act on components through m and read
 * results back from object states, the record of played clips and the record of opened links.
 * Every load replaces the handles in m, so a pointer copied out before a reload refers to the
 * earlier build.
 */
#include "game/menu/MenuScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "game/core/Constants.h"
#include "game/core/SoundController.h"

namespace hg::test {

namespace {

GameObject& child(engine::World& w, GameObject& parent, std::string name, bool active = true) {
    GameObject& g = w.CreateGameObject(std::move(name), &parent.transform());
    g.SetActive(active);
    return g;
}

// All n objects start inactive, so one that is active later was switched on after the build. Names
// count from 0: "Tip" with 3 gives Tip0, Tip1 and Tip2.
std::vector<GameObject*> children(engine::World& w, GameObject& parent, const std::string& prefix, int n) {
    std::vector<GameObject*> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(&child(w, parent, prefix + std::to_string(i), false));
    }
    return out;
}

// Keeps the order of the list, so index i in a component's list and index i in MenuObjects mean
// the same object. The range constructor turns each pointer into a Ref.
template <class T> std::vector<Ref<T>> refs(const std::vector<T*>& list) {
    return {list.begin(), list.end()};
}

} // namespace

// Needs a finished build, since the component pointers are null before it.
GameObject& MenuObjects::screen(const char* name) const {
    if (std::string_view(name) == "main") {
        return main->gameObject();
    }
    if (std::string_view(name) == "stage") {
        return stage->gameObject();
    }
    if (std::string_view(name) == "weapon") {
        return weapon->gameObject();
    }
    if (std::string_view(name) == "setting") {
        return setting->gameObject();
    }
    // No check is made here: whatever name is not matched above ends at the loading screen. Tests
    // reach the bullet screen through m.bullet instead.
    return loading->gameObject();
}

void buildMenuScene(engine::World& w, MenuObjects& out) {
    MenuObjects m; // fresh sprites each build would break comparisons: keep the caller's
    m.soundOn = out.soundOn;
    m.soundOff = out.soundOff;
    m.musicOn = out.musicOn;
    m.musicOff = out.musicOff;

    w.CreateGameObject("Camera").AddComponent<engine::AudioListener>();
    m.constants = &w.CreateGameObject("Constants").AddComponent<game::Constants>();
    GameObject& soundObj = w.CreateGameObject("SoundController");
    auto& sound = soundObj.AddComponent<game::SoundController>();
    m.music = &child(w, soundObj, "Music").AddComponent<engine::AudioSource>();
    m.music->clip = engine::AudioClip::Tone("theme", 220, 30);
    sound.ref_AudioSourceBG = *m.music;
    sound.ref_audio = child(w, soundObj, "Effects").AddComponent<engine::AudioSource>();
    // Heard looks clips up by name, so Clicks finds this sound only while both places say "click".
    // The same holds for "reward".
    sound.ButtonSound = engine::AudioClip::Tone("click", 880, 0.05f);
    sound.rewardSound = engine::AudioClip::Tone("reward", 660, 0.5f);

    GameObject& canvas = w.CreateGameObject("Canvas");
    GameObject& barObj = child(w, canvas, "TopBar");
    auto& bar = barObj.AddComponent<game::TopBar>();
    m.bar = &bar;
    m.settingBtn = &child(w, barObj, "SettingBtn");
    // The bar is built with the settings button on and the back button off, which BarButton
    // reports as "settings".
    m.exitBtn = &child(w, barObj, "ExitBtn", false);
    bar.settingBtn = *m.settingBtn;
    bar.Exitbtn = *m.exitBtn;

    // Main screen.
    GameObject& mainObj = child(w, canvas, "MainScreen");
    m.main = &mainObj.AddComponent<game::MainMenu>();
    m.mainContainer = &child(w, mainObj, "MainContainer", false);
    m.main->mainMenuContainer = *m.mainContainer;

    // Stage selection, with its 3D display outside the canvas.
    GameObject& stageObj = child(w, canvas, "StageScreen", false);
    auto& stage = stageObj.AddComponent<game::StageSelection>();
    m.stage = &stage;
    // Because the display is not a child of the stage screen, closing the screen does not hide it;
    // the container has to be switched off separately.
    GameObject& display = w.CreateGameObject("StageDisplay");
    m.stageContainer = &child(w, display, "StageContainer", false);
    m.stageAnimals = children(w, *m.stageContainer, "StageAnimal", 3);
    // The landscapes hang from the display itself, not from StageContainer, so hiding that
    // container leaves the chosen landscape active.
    m.environments = children(w, display, "Environment", 3);
    for (int i = 0; i < 3; ++i) {
        // m is a new local on each build, so the list starts empty and a reload ends with three
        // skies, not six.
        m.skies.push_back(engine::makeMaterial("Sky" + std::to_string(i), glm::vec4(1.0f), "Skybox"));
    }
    GameObject& cam = child(w, display, "StageCamera");
    m.stageCam = &cam.AddComponent<game::CameraRotate>();
    // Starts on the display, which is none of the animals, so a test that finds an animal here
    // knows the target was moved.
    m.stageCam->camTarget = display;
    m.stageName = &child(w, stageObj, "StageName").AddComponent<engine::Text>();
    m.stageNext = &child(w, stageObj, "StageNext");
    m.stageLock = &child(w, stageObj, "StageLock", false);
    stage.skyboxMat = m.skies;
    stage.stageCam = *m.stageCam;
    stage.stageNameTxt = *m.stageName;
    stage.stageContainer = *m.stageContainer;
    stage.stageAnimal = refs(m.stageAnimals);
    stage.environments = refs(m.environments);
    stage.nextBtn = *m.stageNext;
    stage.LockBtn = *m.stageLock;

    // Weapon selection.
    GameObject& weaponObj = child(w, canvas, "WeaponScreen", false);
    auto& weapon = weaponObj.AddComponent<game::WeaponSelecion>();
    m.weapon = &weapon;
    // Guns and bullets also live under the shared display, each in its own container, so one set
    // can be shown or hidden without the other.
    m.gunContainer = &child(w, display, "GunContainer", false);
    m.guns = children(w, *m.gunContainer, "Gun", 3);
    m.gunNext = &child(w, weaponObj, "GunNext");
    m.gunVideo = &child(w, weaponObj, "GunVideo", false);
    weapon.gunContainer = *m.gunContainer;
    weapon.allGuns = refs(m.guns);
    weapon.nextBtn = *m.gunNext;
    weapon.VideoBtn = *m.gunVideo;

    // Bullet selection, four types.
    GameObject& bulletObj = child(w, canvas, "BulletScreen", false);
    auto& bullet = bulletObj.AddComponent<game::BulletSelection>();
    m.bullet = &bullet;
    m.bulletContainer = &child(w, display, "BulletContainer", false);
    m.bullets = children(w, *m.bulletContainer, "Bullet", 4);
    m.bulletSelect = &child(w, bulletObj, "BulletSelect");
    m.bulletVideo = &child(w, bulletObj, "BulletVideo", false);
    bullet.bulletContainer = *m.bulletContainer;
    bullet.bullets = refs(m.bullets);
    bullet.selectBtn = *m.bulletSelect;
    bullet.VideoBtn = *m.bulletVideo;

    // Settings.
    GameObject& settingObj = child(w, canvas, "SettingScreen", false);
    auto& setting = settingObj.AddComponent<game::Setting>();
    m.setting = &setting;
    m.slider = &child(w, settingObj, "Sensitivity").AddComponent<engine::Slider>();
    // The range is set before the listener is added below, so a value change caused by setting it
    // cannot reach the settings component. SettingTest relies on these ends, 0.5 and 5.0.
    m.slider->SetMinValue(0.5f);
    m.slider->SetMaxValue(5.0f);
    m.soundImg = &child(w, settingObj, "SoundIcon").AddComponent<engine::Image>();
    m.musicImg = &child(w, settingObj, "MusicIcon").AddComponent<engine::Image>();
    setting.sensitivitySlider = *m.slider;
    setting.soundImg = *m.soundImg;
    setting.musicImg = *m.musicImg;
    setting.soundOnSprite = m.soundOn;
    setting.soundOffSprite = m.soundOff;
    setting.musicOnSprite = m.musicOn;
    setting.musicOffSprite = m.musicOff;
    auto* slider = m.slider;
    auto* settingPtr = m.setting;
    // Captures the component pointer by value, because m is a local that is gone once the build
    // returns. The new value is not passed on.
    slider->onValueChanged.AddListener([settingPtr](float) { settingPtr->SetSensitivityValue(); });

    m.exitPanel = &child(w, canvas, "ExitPanel", false);

    // Loading screen with three tips.
    GameObject& loadingObj = child(w, canvas, "LoadingScreen", false);
    auto& loading = loadingObj.AddComponent<game::LoadingScene>();
    m.loading = &loading;
    m.tips = children(w, loadingObj, "Tip", 3);
    m.fillBar = &child(w, loadingObj, "Bar").AddComponent<engine::Image>();
    m.fillBar->type = engine::Image::Type::Filled;
    m.percent = &child(w, loadingObj, "Percent").AddComponent<engine::Text>();
    // A text no percentage would produce, so a test can tell whether the label has been written
    // yet.
    m.percent->text = "--";
    loading.tips = refs(m.tips);
    // These names must match entries in the fixture's build list.
    loading.next_Scene = {"Level1", "Level2", "Level3"};
    loading.fillBar = *m.fillBar;
    loading.ref_loadingBarText = *m.percent;

    // The screens are linked last, once they all exist. The bar gets no reference to the bullet
    // screen, so the selection tests open that one with SetActive.
    bar.mainMenuScreen = mainObj;
    bar.stageSelectionScreen = stageObj;
    bar.weaponSelectionScreen = weaponObj;
    bar.SettingScreen = settingObj;
    bar.ExitPanel = *m.exitPanel;
    bar.LoadingScreen = loadingObj;

    // Copied out in one go at the end, after the caller's sprites were read at the top.
    out = m;
}

MenuSceneFixture::MenuSceneFixture() {
    auto empty = [](engine::World&) {};
    // The lambda uses m when the scene loads, not now, so the handles stay null until the first
    // OpenMenu.
    world.scenes().SetBuildList({{"MainMenu", [this](engine::World& w) { buildMenuScene(w, m); }},
                                 {"Level1", empty},
                                 {"Level2", empty},
                                 {"Level3", empty}});
}

void MenuSceneFixture::OpenMenu() {
    world.scenes().LoadScene("MainMenu");
    world.step(2);
    ClearSounds();
}

int MenuSceneFixture::Clicks() {
    return Heard("click");
}

// Reading leaves the record as it is: after click, reward, click, asking for "click" gives 2 each
// time until ClearSounds.
int MenuSceneFixture::Heard(std::string_view clip) {
    int n = 0;
    for (const auto& p : world.service<engine::AudioSystem>().Played()) {
        n += p.clip == clip ? 1 : 0;
    }
    return n;
}

void MenuSceneFixture::PressBackKey() {
    world.service<engine::InputSystem>().script().PressKey(engine::InputSystem::kBackKey);
    world.step(2);
}

// Uses each button's own flag, not its state in the hierarchy, so the answer is the same when a
// parent is hidden.
std::string MenuSceneFixture::BarButton() const {
    const bool settings = m.settingBtn->activeSelf();
    const bool back = m.exitBtn->activeSelf();
    return settings && back ? "both" : settings ? "settings" : back ? "back" : "none";
}

// The cast is unchecked and holds only while the world's link opener is a RecordingLinkOpener. The
// result is a copy, so links opened later do not appear in it.
std::vector<std::string> MenuSceneFixture::LinksOpened() {
    auto& opener =
        static_cast<engine::RecordingLinkOpener&>(world.service<engine::ApplicationService>().linkOpener());
    return opener.opened;
}

} // namespace hg::test
