/*
 * Assembles the main menu scene by joining two separately built halves: the 3D backdrop and the
 * flat screens. Both are made first, and the rest attaches the game's behaviour components to the
 * screens, gives them references into both halves and connects the buttons to their methods.
 * Captions follow the 3D models through ShowWith links, while EnableDisable components turn a
 * screen's opening or closing into side effects elsewhere. Lists from the two halves are matched
 * by index, so their order must agree.
 */
#include "content/menu/MainMenuScene.h"

#include "content/levels/Landscape.h"
#include "content/levels/LevelScene.h"
#include "content/menu/MenuBackdrop.h"
#include "content/menu/MenuScreens.h"
#include "content/menu/ShowWith.h"
#include "content/ui/LinkNoticeView.h"
#include "content/ui/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/MyAdsManager.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/level/EnableDisable.h"
#include "game/level/HyperLinkHandler.h"
#include "game/menu/BulletSelection.h"
#include "game/menu/ListArrows.h"
#include "game/menu/LoadingScene.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuHelpers.h"
#include "game/menu/Setting.h"
#include "game/menu/Spinner.h"
#include "game/menu/StageSelection.h"
#include "game/menu/StageStars.h"
#include "game/menu/TopBar.h"
#include "game/menu/UIFader.h"
#include "game/menu/WeaponSelecion.h"
#include "game/shooting/CameraRotate.h"

#include <array>
#include <string>
#include <type_traits>

namespace hg::content {

using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {

// `method` may be one of T's bases' (a family's shared behaviour).
template <class T, class C>
requires std::is_base_of_v<C, T>
void onClick(engine::Button* b, T& target, void (C::*method)()) {
    // C is deduced from the method pointer alone. For an inherited method the pointer's type names
    // the base that declares it, so a single type parameter for both arguments would fail to
    // deduce. The target is dereferenced on each click and so must live as long as the button can
    // be pressed.
    b->onClick.AddListener([ref = Ref<T>(target), method] { (ref.get()->*method)(); });
}

// Ties a partner's visibility to another object. One ShowWith serves several partners, so a second
// call for the same object adds to its list: the second stage animal gets both its caption and a
// lock hint this way.
void showWith(GameObject& shown, GameObject& partner) {
    auto* link = shown.GetComponent<ShowWith>();
    if (!link) {
        link = &shown.AddComponent<ShowWith>();
    }
    link->partners.emplace_back(partner);
    // The partner takes the current state at once, without waiting for the next change. The check
    // covers parents too: a model that is on under a container that is off counts as hidden.
    partner.SetActive(shown.activeInHierarchy());
}

constexpr const char* kTermsLink = "https://huntingground.example.com/terms";

// Keeps the order, so an index into the pointers is also valid for the references.
std::vector<Ref<GameObject>> refs(const std::vector<GameObject*>& objects) {
    return {objects.begin(), objects.end()};
}

// Gives a screen's ListArrows its two buttons and the models they step through. The clicks
// themselves are connected separately, to the screen's selection component.
void arrowsFor(GameObject& screen, engine::Button& left, engine::Button& right,
               const std::vector<GameObject*>& models) {
    auto& arrows = screen.AddComponent<game::ListArrows>();
    arrows.left = left;
    arrows.right = right;
    arrows.models = refs(models);
}

} // namespace

void buildMainMenu(World& w) {
    buildSettingsAndSound(w, 1);
    MenuBackdrop back = buildMenuBackdrop(w);
    MenuScreens s = buildMenuScreens(w);

    // The captions and marks that come and go with the 3D displays.
    for (std::size_t i = 0; i < back.environments.size() && i < s.landscapeMarks.size(); ++i) {
        // This loop and the ones like it stop at the shorter list, so a display without a matching
        // caption is left unlinked.
        showWith(*back.environments[i], *s.landscapeMarks[i]);
    }
    for (std::size_t i = 0; i < back.stageAnimals.size() && i < s.stageCaptions.size(); ++i) {
        showWith(*back.stageAnimals[i], *s.stageCaptions[i]);
    }
    // The lock's hints belong to stages 2 and 3.
    for (std::size_t i = 0; i < s.stageLockHints.size() && i + 1 < back.stageAnimals.size(); ++i) {
        // Hint 0 goes with animal 1 and hint 1 with animal 2, which is why the bound tests i + 1.
        showWith(*back.stageAnimals[i + 1], *s.stageLockHints[i]);
    }
    for (std::size_t i = 0; i < back.guns.size() && i < s.gunCards.size(); ++i) {
        showWith(*back.guns[i], *s.gunCards[i]);
    }
    for (std::size_t i = 0; i < back.bullets.size() && i < s.bulletCards.size(); ++i) {
        showWith(*back.bullets[i], *s.bulletCards[i]);
    }

    // The menu's banner; the loading screen takes it down.
    GameObject& adsObj = w.CreateGameObject("AdsManager");
    auto& ads = adsObj.AddComponent<game::MyAdsManager>();
    auto& loadingShown = s.loadingScreen->AddComponent<game::EnableDisable>();
    loadingShown.onEnable.AddListener([ref = Ref<game::MyAdsManager>(ads)] {
        if (auto* a = ref.get()) {
            a->hideSmartBanner();
        }
    });

    GameObject& faderObj = canvas(w, "FadeCanvas", 20, true);
    GameObject& fadeImg = w.CreateGameObject("FadeImage", &faderObj.transform());
    fadeImg.AddComponent<engine::RectTransform>().Stretch();
    auto& fade = image(fadeImg, {0, 0, 0, 0}, false);
    // The image covers the whole canvas, so it starts both transparent and disabled and draws
    // nothing until it is switched on.
    fade.SetEnabled(false);
    faderObj.AddComponent<game::UIFader>().img = fade;

    GameObject& barObj = w.CreateGameObject("TopBarManager");
    auto& bar = barObj.AddComponent<game::TopBar>();
    bar.settingBtn = s.settingBtn->gameObject();
    bar.Exitbtn = s.exitBtn->gameObject();
    bar.mainMenuScreen = *s.mainScreen;
    bar.stageSelectionScreen = *s.stageScreen;
    bar.weaponSelectionScreen = *s.weaponScreen;
    bar.SettingScreen = *s.settingScreen;
    bar.ExitPanel = *s.exitPanel;
    bar.LoadingScreen = *s.loadingScreen;
    onClick(s.settingBtn, bar, &game::TopBar::SettingBtnPressed);
    onClick(s.exitBtn, bar, &game::TopBar::BackBtnPressed);
    onClick(s.exitYes, bar, &game::TopBar::ExitGame);
    // The back button, the exit panel's No, the settings' close and the bullet screen's back all
    // end in BackBtnPressed, so what going back means is changed in TopBar and not per button.
    onClick(s.exitNo, bar, &game::TopBar::BackBtnPressed);
    onClick(s.settingsClose, bar, &game::TopBar::BackBtnPressed);
    bar.looseScreens = {*s.bulletScreen};
    onClick(s.bulletBack, bar, &game::TopBar::BackBtnPressed);

    auto& mainMenu = s.mainScreen->AddComponent<game::MainMenu>();
    mainMenu.mainMenuContainer = *s.mainContainer;
    for (engine::Button* b : s.mainButtons) {
        // The object's name is the message: it is copied when the listener is made, so renaming a
        // button in the screen builder changes what ButtonClicked receives, while renaming the
        // object at run time does not.
        b->onClick.AddListener(
            [ref = Ref<game::MainMenu>(mainMenu), name = b->gameObject().name] { ref->ButtonClicked(name); });
    }
    // The hint plays once: leaving the main buttons before it is done puts it away for good rather than
    // leaving it stopped half faded.
    s.mainContainer->AddComponent<game::EnableDisable>().onDisable.AddListener(
        [hint = Ref<GameObject>(*s.hint)] { game::setActiveIfAlive(hint, false); });
    // The bullet screen is not on the bar's stack: it opens over the main screen and closes itself. While it
    // is up the main screen's buttons and the bar step aside for the bullet on show.
    auto& bulletShown = s.bulletScreen->AddComponent<game::EnableDisable>();
    // Closing the bullet screen switches both objects on whatever their state was before it
    // opened. Either may already be gone when the screen is disabled, hence the check for life.
    for (GameObject* aside : {s.mainContainer, s.topBar}) {
        const Ref<GameObject> ref(*aside);
        bulletShown.onEnable.AddListener([ref] { game::setActiveIfAlive(ref, false); });
        bulletShown.onDisable.AddListener([ref] { game::setActiveIfAlive(ref, true); });
    }
    // One click sets off a chain: the bullet screen's onEnable hides the main container, whose
    // onDisable in turn puts the hint away. On closing, the container returns but the hint does
    // not.
    s.bulletsBtn->onClick.AddListener([screen = Ref<GameObject>(*s.bulletScreen)] {
        game::menuClick();
        game::setActiveIfAlive(screen, true);
    });

    // The selection component gets the backdrop's models and landscapes but not their captions,
    // because those follow through the ShowWith links made above.
    auto& stage = s.stageScreen->AddComponent<game::StageSelection>();
    stage.skyboxMat = back.skies;
    stage.stageCam = *back.camera;
    stage.stageNameTxt = *s.stageName;
    stage.stageContainer = *back.stageContainer;
    stage.stageAnimal = refs(back.stageAnimals);
    stage.environments = refs(back.environments);
    stage.nextBtn = *s.stageNext;
    stage.LockBtn = *s.stageLock;
    // The arrows get the same list as stageAnimal, so both count the stages alike. The weapon and
    // bullet screens below keep the same rule.
    arrowsFor(*s.stageScreen, *s.stageLeft, *s.stageRight, back.stageAnimals);
    // The stars of the stage shown, as saved by its best win.
    auto& starsShown = s.stageScreen->AddComponent<game::StageStars>();
    starsShown.stageAnimals = refs(back.stageAnimals);
    // The bound comes from the screen's list, so the component's stars must have at least that
    // many places.
    for (std::size_t i = 0; i < s.stageStars.size(); ++i) {
        starsShown.stars[i] = *s.stageStars[i];
    }
    onClick(s.stageLeft, stage, &game::StageSelection::LeftBtnPrss);
    onClick(s.stageRight, stage, &game::StageSelection::RightBtnPressed);
    // stageNext is held as an object, since the component refers to it as one, so its button has
    // to be looked up. The object must carry a Button, as onClick uses the result directly; the
    // same goes for the next, select and video objects below.
    onClick(s.stageNext->GetComponent<engine::Button>(), stage, &game::StageSelection::NextBtnPressed);
    for (std::size_t i = 0; i < s.landscapeBtns.size(); ++i) {
        // The button's position in the list is the landscape's index, so landscapeBtns must keep
        // the order of back.environments.
        s.landscapeBtns[i]->onClick.AddListener(
            [ref = Ref<game::StageSelection>(stage), i] { ref->SelectEnvironment(static_cast<int>(i)); });
    }

    // Weapons and bullets are wired to the same pattern: a container, its models, a confirm
    // button, a video button and a pair of arrows. A change to one screen's wiring probably
    // belongs in the other as well.
    auto& weapon = s.weaponScreen->AddComponent<game::WeaponSelecion>();
    weapon.gunContainer = *back.gunContainer;
    weapon.allGuns = refs(back.guns);
    weapon.nextBtn = *s.gunNext;
    weapon.VideoBtn = *s.gunVideo;
    arrowsFor(*s.weaponScreen, *s.gunLeft, *s.gunRight, back.guns);
    onClick(s.gunLeft, weapon, &game::WeaponSelecion::LeftBtnPrss);
    onClick(s.gunRight, weapon, &game::WeaponSelecion::RightBtnPressed);
    onClick(s.gunNext->GetComponent<engine::Button>(), weapon, &game::WeaponSelecion::NextBtnPressed);
    onClick(s.gunVideo->GetComponent<engine::Button>(), weapon,
            &game::WeaponSelecion::WatchVideoToUnlockGuns);

    auto& bullet = s.bulletScreen->AddComponent<game::BulletSelection>();
    bullet.bulletContainer = *back.bulletContainer;
    bullet.bullets = refs(back.bullets);
    bullet.selectBtn = *s.bulletSelect;
    bullet.VideoBtn = *s.bulletVideo;
    arrowsFor(*s.bulletScreen, *s.bulletLeft, *s.bulletRight, back.bullets);
    onClick(s.bulletLeft, bullet, &game::BulletSelection::LeftBtnPrss);
    onClick(s.bulletRight, bullet, &game::BulletSelection::RightBtnPressed);
    onClick(s.bulletSelect->GetComponent<engine::Button>(), bullet, &game::BulletSelection::NextBtnPressed);
    onClick(s.bulletVideo->GetComponent<engine::Button>(), bullet,
            &game::BulletSelection::WatchVideoToUnlockGuns);

    auto& setting = s.settingScreen->AddComponent<game::Setting>();
    setting.sensitivitySlider = *s.sensitivity;
    setting.soundImg = *s.soundImg;
    setting.musicImg = *s.musicImg;
    setting.soundOnSprite = s.soundOn;
    setting.soundOffSprite = s.soundOff;
    setting.musicOnSprite = s.musicOn;
    setting.musicOffSprite = s.musicOff;
    onClick(s.soundBtn, setting, &game::Setting::SetSoundValue);
    onClick(s.musicBtn, setting, &game::Setting::SetMusicValue);
    setting.consentTxt = *s.consentTxt;
    onClick(s.consentBtn, setting, &game::Setting::SetConsentValue);
    // The new value passed by the slider is dropped, because SetSensitivityValue takes no
    // argument; the component has the slider itself from the assignment above.
    s.sensitivity->onValueChanged.AddListener(
        [ref = Ref<game::Setting>(setting)](float) { ref->SetSensitivityValue(); });
    s.settingsMore->onClick.AddListener([ref = Ref<game::Setting>(setting)] { ref->ButtonClicked("More"); });
    s.settingsRate->onClick.AddListener([ref = Ref<game::Setting>(setting)] { ref->ButtonClicked("Rate"); });
    auto& links = s.settingScreen->AddComponent<game::HyperLinkHandler>();
    // The order matters: the listener below writes the privacy address into the front entry, so
    // kSettingsLinks[0] must stay first.
    links.hyperlinks = {{kSettingsLinks[0], ""}, {kSettingsLinks[1], kTermsLink}};
    // The hub's privacy address is read as the screen shows: the hub is made by the scene's first use.
    s.settingScreen->AddComponent<game::EnableDisable>().onEnable.AddListener(
        [ref = Ref<game::HyperLinkHandler>(links)] {
            if (auto* l = ref.get()) {
                l->hyperlinks.front().hyperlinkURL = game::hub().privacyLink;
            }
        });
    for (std::size_t i = 0; i < s.settingsLinks.size(); ++i) {
        // The link is looked up by name, so the buttons must follow the order of kSettingsLinks,
        // and that list needs a name for each of them.
        s.settingsLinks[i]->onClick.AddListener(
            [ref = Ref<game::HyperLinkHandler>(links), name = kSettingsLinks[i]] {
                game::menuClick();
                ref->OnLinkClicked(name);
            });
    }

    auto& spinner = s.loadingScreen->AddComponent<game::Spinner>();
    for (engine::Image* dot : s.spinnerDots) {
        spinner.dots.emplace_back(*dot);
    }
    buildLinkNotice(w);

    auto& loading = s.loadingScreen->AddComponent<game::LoadingScene>();
    loading.tips = refs(s.tips);
    // Scenes are added in the order of the landscape table, so position i here is landscape i, and
    // a landscape added to the table gets its scene without a change in this function.
    for (const Landscape& l : landscapes()) {
        loading.next_Scene.emplace_back(l.scene);
    }
    loading.fillBar = *s.loadingFill;
    loading.ref_loadingBarText = *s.loadingText;
}

} // namespace hg::content
