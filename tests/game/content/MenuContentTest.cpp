// What the menu scene holds, checked on the built scene: every screen's component bound to its displays and
// buttons, the landscape shown on opening, and where the levels keep their ads.
#include "content/BuildList.h"
#include "content/levels/LevelNames.h"
#include "content/levels/PlayerRig.h"
#include "content/menu/MenuNames.h"
#include "content/menu/MenuScreens.h"
#include "content/ui/UiParts.h"
#include "engine/ads/AdsSdk.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/app/ApplicationService.h"
#include "engine/app/RecordingLinkOpener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefsService.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdPlugin.h"
#include "game/ads/MediationSettings.h"
#include "game/ads/MyAdsManager.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/core/SoundController.h"
#include "game/level/LevelManager2.h"
#include "game/menu/BulletSelection.h"
#include "game/menu/LoadingScene.h"
#include "game/menu/MainMenu.h"
#include "game/menu/Setting.h"
#include "game/menu/Spinner.h"
#include "game/menu/StageSelection.h"
#include "game/menu/TopBar.h"
#include "game/menu/WeaponSelecion.h"
#include "game/shooting/CameraRotate.h"
#include "support/TestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hg::test {
namespace {

using engine::GameObject;
using engine::Ref;

template <class T> T& only(TestWorld& w) {
    std::vector<T*> found;
    for (const auto& g : w.Objects()) {
        if (auto* c = g->GetComponent<T>()) {
            found.push_back(c);
        }
    }
    EXPECT_EQ(found.size(), 1u);
    return *found.front();
}

bool allAlive(const std::vector<Ref<GameObject>>& list) {
    for (const auto& r : list) {
        if (!r.Alive()) {
            return false;
        }
    }
    return true;
}

GameObject* shownOf(const std::vector<Ref<GameObject>>& list) {
    for (const auto& r : list) {
        if (r.Alive() && r->activeInHierarchy()) {
            return r.get();
        }
    }
    return nullptr;
}

float degreesBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

class MenuContent : public ::testing::Test {
protected:
    void load(std::optional<int> savedLandscape = std::nullopt) {
        world.scenes().SetBuildList(content::buildList("main"));
        if (savedLandscape) {
            world.service<engine::PrefsService>().store().setInt("EnvironmentPref", *savedLandscape);
        }
        ASSERT_TRUE(world.scenes().LoadScene("MainMenu"));
        world.step(2);
    }
    // Presses the active control called `name` through the input layer, as a finger would.
    void tap(const char* name) {
        GameObject* g = world.Find(name);
        ASSERT_NE(g, nullptr) << name;
        world.service<engine::InputSystem>().script().click(
            g->GetComponent<engine::RectTransform>()->ScreenRect().Center());
        world.step(3);
    }
    void BackKey() {
        world.service<engine::InputSystem>().script().PressKey("escape");
        world.step(3);
    }
    bool shown(const char* name) { return world.Find(name) != nullptr; }
    // The ad plug-in as the start-up scene leaves it, initialised with consent, over an SDK that answers in
    // 0.1 s.
    game::AdPlugin& StartAds() {
        game::MediationSettings::UsePlaceholders();
        world.service<engine::AdsSdk>().settings.loadLatency = 0.1;
        auto& plugin = world.CreateGameObject("AdPlugin").AddComponent<game::AdPlugin>();
        world.DontDestroyOnLoad(plugin.gameObject());
        plugin.Initialize(true);
        return plugin;
    }
    void TearDown() override { game::MediationSettings::UsePlaceholders(); }
    TestWorld world;
};

TEST_F(MenuContent, EveryScreenIsBoundToItsDisplaysAndTheLoadingScreenToTheLevels) {
    load();
    auto& bar = only<game::TopBar>(world);
    for (const auto* panel :
         {&bar.mainMenuScreen, &bar.stageSelectionScreen, &bar.weaponSelectionScreen, &bar.SettingScreen,
          &bar.ExitPanel, &bar.LoadingScreen, &bar.settingBtn, &bar.Exitbtn}) {
        EXPECT_TRUE(panel->Alive());
    }

    auto& stage = only<game::StageSelection>(world);
    EXPECT_EQ(stage.stageAnimal.size(), 3u);
    EXPECT_TRUE(allAlive(stage.stageAnimal));
    EXPECT_EQ(stage.environments.size(), 3u);
    EXPECT_TRUE(allAlive(stage.environments));
    EXPECT_EQ(stage.skyboxMat.size(), stage.environments.size());
    EXPECT_TRUE(stage.stageCam.Alive() && stage.nextBtn.Alive() && stage.LockBtn.Alive());

    auto& weapon = only<game::WeaponSelecion>(world);
    EXPECT_EQ(weapon.allGuns.size(), std::size(content::kWeaponNames));
    EXPECT_TRUE(allAlive(weapon.allGuns));

    // One bullet on show per last-bullet template of the levels.
    auto& bullet = only<game::BulletSelection>(world);
    EXPECT_EQ(bullet.bullets.size(), content::makeLastBulletPrefabs().size());
    EXPECT_TRUE(allAlive(bullet.bullets));

    auto& loading = only<game::LoadingScene>(world);
    EXPECT_EQ(loading.next_Scene, (std::vector<std::string>{"Level1", "Level2", "Level3"}));
    EXPECT_GE(loading.tips.size(), 3u);
    for (const auto& tip : loading.tips) {
        EXPECT_FALSE(tip->activeSelf()) << tip->name << ": the screen shows its tips one at a time";
    }
    EXPECT_TRUE(loading.fillBar.Alive() && loading.ref_loadingBarText.Alive());
}

struct LandscapeCase {
    const char* name;
    std::optional<int> saved;
    int shown;
};

class MenuLandscape : public MenuContent, public ::testing::WithParamInterface<LandscapeCase> {};

TEST_P(MenuLandscape, TheMenuOpensOnTheSavedLandscapeAlone) {
    load(GetParam().saved);
    const auto& stage = only<game::StageSelection>(world);
    for (std::size_t i = 0; i < stage.environments.size(); ++i) {
        EXPECT_EQ(stage.environments[i]->activeSelf(), static_cast<int>(i) == GetParam().shown) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuLandscape,
                         ::testing::Values(LandscapeCase{"FreshInstall", std::nullopt, 0},
                                           LandscapeCase{"Snow", 1, 1}, LandscapeCase{"Desert", 2, 2},
                                           LandscapeCase{"PastTheList", 7, 0},
                                           LandscapeCase{"Negative", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sideways drag on the rifle on show turns it by hand, about the vertical; its body keeps spinning inside.
TEST_F(MenuContent, DraggingTheRifleOnShowTurnsIt) {
    load();
    only<game::MainMenu>(world).ButtonClicked("GunSelection");
    world.step(2);
    GameObject* gun = shownOf(only<game::WeaponSelecion>(world).allGuns);
    ASSERT_NE(gun, nullptr);
    const glm::quat before = gun->transform().localRotation;
    world.step(10);
    EXPECT_EQ(gun->transform().localRotation, before) << "only a drag turns the gun itself";
    // The rifle lies across the middle of the view, just below its centre line.
    auto& script = world.service<engine::InputSystem>().script();
    script.PointerDown({640, 362});
    script.PointerMove({690, 362}, 1); // "Mouse X" 5: one degree
    script.PointerUp({690, 362}, 0, 2);
    world.step(4);
    EXPECT_NEAR(degreesBetween(before, gun->transform().localRotation), 1.0f, 0.05f);
}

// Where a model shows on screen: the screen box of its renderers' mesh bounds, in pixels from the bottom
// left.
engine::Rect onScreen(const engine::Camera& cam, GameObject& model) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    std::vector<GameObject*> parts{&model};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (engine::Transform* c : parts[i]->transform().Children()) {
            parts.push_back(&c->gameObject());
        }
        const auto* filter = parts[i]->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->mesh || !parts[i]->activeInHierarchy()) {
            continue;
        }
        const glm::vec3 a = filter->mesh->BoundsMin(), b = filter->mesh->BoundsMax();
        for (int k = 0; k < 8; ++k) {
            const glm::vec3 corner{k & 1 ? a.x : b.x, k & 2 ? a.y : b.y, k & 4 ? a.z : b.z};
            const glm::vec3 p = cam.WorldToScreenPoint(parts[i]->transform().TransformPoint(corner));
            lo = glm::min(lo, glm::vec2(p));
            hi = glm::max(hi, glm::vec2(p));
        }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Each rifle on show stays between the screen's arrows however far it has turned, and each stage's predator
// stands above the stage card rather than on it.
TEST_F(MenuContent, TheRiflesTurnBetweenTheArrowsAndThePredatorsStandAboveTheirCard) {
    load();
    const engine::Camera& cam = *world.Find("MenuCamera")->GetComponent<engine::Camera>();
    auto& main = only<game::MainMenu>(world);
    main.ButtonClicked("GunSelection");
    world.step(2);
    const float left = world.Find("GunLeft")->GetComponent<engine::RectTransform>()->ScreenRect().XMax();
    const float right = world.Find("GunRight")->GetComponent<engine::RectTransform>()->ScreenRect().x;
    auto& weapons = only<game::WeaponSelecion>(world);
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        weapons.ChangeWeaponByIndex(g);
        GameObject* gun = shownOf(weapons.allGuns);
        ASSERT_NE(gun, nullptr);
        // A whole turn of its spin, a look every twentieth of it.
        for (int look = 0; look < 20; ++look) {
            world.step(30);
            const engine::Rect r = onScreen(cam, *gun);
            EXPECT_GT(r.x, left);
            EXPECT_LT(r.XMax(), right);
        }
    }
    main.gameObject().SetActive(true);
    main.ButtonClicked("Play");
    world.step(2);
    const float cardTop = world.Find("StageCard")->GetComponent<engine::RectTransform>()->ScreenRect().YMax();
    auto& stages = only<game::StageSelection>(world);
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        GameObject& animal = *stages.stageAnimal[static_cast<std::size_t>(s)];
        animal.SetActive(true);
        EXPECT_GT(onScreen(cam, animal).y, cardTop) << "the feet are above the card";
        animal.SetActive(false);
    }
}

TEST_F(MenuContent, TheBulletOnShowTurnsSlowlyAboutItsAxis) {
    load();
    auto& selection = only<game::BulletSelection>(world);
    selection.gameObject().SetActive(true);
    world.step(1);
    GameObject* bullet = shownOf(selection.bullets);
    ASSERT_NE(bullet, nullptr);
    const glm::quat before = bullet->transform().localRotation;
    world.RunFor(1.0);
    const glm::quat after = bullet->transform().localRotation;
    const float turned = degreesBetween(before, after);
    EXPECT_GT(turned, 20.0f);
    EXPECT_LT(turned, 60.0f);
    // About its own upright axis: it stays standing.
    EXPECT_LT(glm::length(after * glm::vec3(0, 1, 0) - before * glm::vec3(0, 1, 0)), 1e-4f);
}

// The hint fades in and out by its own colour and goes; the other texts, the titles in the shared bold font
// among them, keep theirs.
TEST_F(MenuContent, TheMainScreenHintFadesAloneAndGoes) {
    load();
    GameObject* found = world.Find(content::MenuNames::kHint);
    ASSERT_NE(found, nullptr);
    const Ref<GameObject> hint(*found);
    EXPECT_EQ(hint->GetComponent<engine::Text>()->text, content::kMenuHint);
    world.RunFor(2.0);
    const float shown = hint->GetComponent<engine::Text>()->DrawColor().a;
    EXPECT_GT(shown, 0.4f);
    EXPECT_LT(shown, 0.9f);
    EXPECT_EQ(content::boldFont()->material->color.a, 1.0f);
    for (const auto& g : world.Objects()) {
        if (auto* t = g->GetComponent<engine::Text>(); t && g.get() != hint.get()) {
            EXPECT_EQ(t->DrawColor().a, t->color.a) << g->name;
        }
    }
    world.RunFor(4.5);
    EXPECT_FALSE(hint.Alive());
}

TEST_F(MenuContent, LeavingTheMainScreenEarlyPutsTheHintAway) {
    load();
    const Ref<GameObject> hint(*world.Find(content::MenuNames::kHint));
    world.RunFor(1.0);
    only<game::MainMenu>(world).ButtonClicked("Play");
    world.step(2);
    only<game::TopBar>(world).BackBtnPressed();
    world.step(2);
    ASSERT_TRUE(only<game::MainMenu>(world).gameObject().activeInHierarchy());
    ASSERT_TRUE(hint.Alive());
    EXPECT_FALSE(hint->activeInHierarchy()) << "no hint left stopped half faded";
}

// The settings screen's links go out by name through the safe opener, the privacy one to the hub's address.
TEST_F(MenuContent, TheSettingsLinksOpenTheirAddresses) {
    auto& opener = world.service<engine::ApplicationService>().SetLinkOpener(
        std::make_unique<engine::RecordingLinkOpener>());
    load();
    only<game::Setting>(world).gameObject().SetActive(true);
    world.step(1);
    for (const char* name : {content::MenuNames::kPrivacyLink, content::MenuNames::kTermsLink}) {
        GameObject* link = world.Find(name);
        ASSERT_NE(link, nullptr) << name;
        link->GetComponent<engine::Button>()->onClick.Invoke();
    }
    EXPECT_EQ(opener.opened,
              (std::vector<std::string>{game::hub().privacyLink, "https://huntingground.example.com/terms"}));
}

// The bullet screen lies over the stack of panels: the back key and its own back arrow close it, and nothing
// opens under it.
TEST_F(MenuContent, BackClosesTheBulletScreenAloneByKeyAndByItsArrow) {
    load();
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "back arrow");
        tap(content::MenuNames::kBullets);
        ASSERT_TRUE(shown(content::MenuNames::kBulletScreen));
        if (byKey) {
            BackKey();
        } else {
            tap(content::MenuNames::kBulletBack);
        }
        EXPECT_FALSE(shown(content::MenuNames::kBulletScreen));
        EXPECT_FALSE(shown("ExitPanel"));
        EXPECT_TRUE(shown(content::MenuNames::kMainContainer));
        EXPECT_TRUE(shown("SettingBtn")) << "the bar is back";
    }
    BackKey();
    EXPECT_TRUE(shown("ExitPanel")) << "on the main screen, back asks to quit as before";
}

struct VideoBackCase {
    const char* name;
    double watchSeconds; // real seconds of the video before the back key
    int unlocked;
};
void PrintTo(const VideoBackCase& c, std::ostream* os) {
    *os << c.name;
}
class MenuVideoBack : public MenuContent, public ::testing::WithParamInterface<VideoBackCase> {};

// While a rewarded video is up the back key is the video's: it closes it as its close button does, the
// weapon screen stays behind it, and a video watched to its end pays out.
TEST_P(MenuVideoBack, TheBackKeyClosesTheVideoAndKeepsTheWeaponScreen) {
    auto& sdk = world.service<engine::AdsSdk>();
    StartAds();
    load();
    world.RunFor(0.5);
    tap("GunSelection");
    tap(content::MenuNames::kGunRight);
    tap(content::MenuNames::kGunVideo);
    ASSERT_NE(sdk.ShownAd(), nullptr);
    world.RunFor(GetParam().watchSeconds);
    BackKey();
    EXPECT_EQ(sdk.ShownAd(), nullptr);
    EXPECT_TRUE(shown(content::MenuNames::kWeaponScreen));
    EXPECT_FALSE(shown("ExitPanel"));
    EXPECT_EQ(game::SavedKeys::Gun2UnlockFlag.Get(0), GetParam().unlocked);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuVideoBack,
                         ::testing::Values(VideoBackCase{"watched_to_the_end", 6.0, 1},
                                           VideoBackCase{"closed_early", 1.0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A link that does not open says so on the screen, with its address, and goes after a while.
TEST_F(MenuContent, ALinkThatCannotBeOpenedSaysSoWithItsAddress) {
    auto& opener = world.service<engine::ApplicationService>().SetLinkOpener(
        std::make_unique<engine::RecordingLinkOpener>());
    load();
    game::hub().rateUsLink = "ftp://example.com/rate";
    tap("SettingBtn");
    tap("SettingsRate");
    EXPECT_TRUE(opener.opened.empty());
    GameObject* notice = world.Find("LinkNotice");
    ASSERT_NE(notice, nullptr);
    const auto* text = notice->GetComponentInChildren<engine::Text>();
    EXPECT_NE(text->text.find("Could not open the link"), std::string::npos);
    EXPECT_NE(text->text.find("ftp://example.com/rate"), std::string::npos);
    // A link that opens says nothing.
    tap(content::MenuNames::kTermsLink);
    EXPECT_EQ(opener.opened.size(), 1u);
    world.RunFor(5.0);
    EXPECT_FALSE(shown("LinkNotice"));
}

// The ads answer can be changed from the settings: the saved answer, and the next request, follow it.
TEST_F(MenuContent, TheSettingsChangeTheAdsAnswerForTheNextRequest) {
    auto& sdk = world.service<engine::AdsSdk>();
    world.service<engine::PrefsService>().store().setInt("userConsent", 1);
    world.service<engine::PrefsService>().store().setInt("TermsShown", 1);
    game::AdPlugin& plugin = StartAds();
    load();
    tap("SettingBtn");
    GameObject* toggle = world.Find(content::MenuNames::kConsentToggle);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->GetComponentInChildren<engine::Text>()->text, "ON");
    const struct {
        int saved;
        const char* caption;
        bool nonPersonalised;
    } steps[] = {{0, "OFF", true}, {1, "ON", false}};
    for (const auto& st : steps) {
        SCOPED_TRACE(st.caption);
        tap(content::MenuNames::kConsentToggle);
        EXPECT_EQ(game::SavedKeys::userConsent.Get(-1), st.saved);
        EXPECT_EQ(toggle->GetComponentInChildren<engine::Text>()->text, st.caption);
        sdk.ClearRequests();
        plugin.LoadInterstitial(std::string("next-unit-") + st.caption);
        ASSERT_EQ(sdk.Requests().size(), 1u);
        EXPECT_EQ(sdk.Consent(), !st.nonPersonalised) << "passed on to the networks";
        EXPECT_EQ(sdk.Requests().back().request.nonPersonalized, st.nonPersonalised);
    }
}

// On the stage screen: a locked stage says which stage opens it, the arrow at either end of the list is
// disabled, and the best rating of the stage shown is lit.
TEST_F(MenuContent, TheStageScreenTellsHowToOpenAStageAndShowsItsBestRating) {
    world.service<engine::PrefsService>().store().setInt("StageStars1", 2);
    load();
    tap(content::MenuNames::kPlay);
    auto* left = world.Find(content::MenuNames::kStageLeft)->GetComponent<engine::Button>();
    auto* right = world.Find(content::MenuNames::kStageRight)->GetComponent<engine::Button>();
    auto* stars = world.Find(content::MenuNames::kStageStars);
    auto lit = [&] {
        int n = 0;
        for (auto* img : stars->GetComponentsInChildren<engine::Image>()) {
            n += img->gameObject().name.rfind("Star", 0) == 0 && img->color.a > 0.9f ? 1 : 0;
        }
        return n;
    };
    world.step(1);
    EXPECT_FALSE(left->interactable);
    EXPECT_TRUE(right->interactable);
    EXPECT_FALSE(shown(content::MenuNames::kStageLock));
    EXPECT_EQ(lit(), 2);

    tap(content::MenuNames::kStageRight);
    EXPECT_TRUE(left->interactable);
    EXPECT_TRUE(shown(content::MenuNames::kStageLock));
    EXPECT_TRUE(shown("StageLockHint2"));
    EXPECT_FALSE(shown("StageLockHint3"));
    EXPECT_EQ(world.Find("StageLockHint2")->GetComponent<engine::Text>()->text, "Clear stage 1 to open");
    EXPECT_EQ(lit(), 0);

    tap(content::MenuNames::kStageRight);
    EXPECT_FALSE(right->interactable);
    EXPECT_EQ(world.Find("StageLockHint3")->GetComponent<engine::Text>()->text, "Clear stage 2 to open");
}

// The loading screen's spinner turns from its first frame, through the wait before the load starts.
TEST_F(MenuContent, TheLoadingSpinnerTurnsBeforeTheLoadStarts) {
    load();
    auto& loading = only<game::LoadingScene>(world);
    auto& spinner = *loading.gameObject().GetComponent<game::Spinner>();
    loading.gameObject().SetActive(true);
    world.step(1);
    const int first = spinner.Lead();
    world.RunFor(0.25);
    EXPECT_NE(spinner.Lead(), first);
    EXPECT_EQ(loading.ref_loadingBarText->text, "0 %") << "still waiting to load";
}

// The banner a result screen shows goes with the level it was shown in: Restart starts the waves without it.
TEST_F(MenuContent, NoBannerStaysUpWhenALevelIsRestartedFromItsResultScreen) {
    auto& sdk = world.service<engine::AdsSdk>();
    StartAds();
    world.scenes().SetBuildList(content::buildList("main"));
    ASSERT_TRUE(world.scenes().LoadScene("Level1"));
    world.RunFor(0.5);
    ASSERT_TRUE(sdk.VisibleBanners().empty()) << "none while the first wave starts";
    auto& flow = only<game::LevelManager2>(world);
    flow.LevelFailedNote = "Wolf Killed the Goat";
    flow.LevelFailed();
    world.RunFor(0.5);
    ASSERT_FALSE(sdk.VisibleBanners().empty()) << "the fail screen's banner";
    flow.ButtonInput("Restart");
    world.RunFor(0.5);
    EXPECT_TRUE(sdk.VisibleBanners().empty());
}

// Behind the pause screen the controls are hidden, and come back as they were with Resume.
TEST_F(MenuContent, ThePauseScreenHidesTheControlsUntilResume) {
    world.scenes().SetBuildList(content::buildList("main"));
    ASSERT_TRUE(world.scenes().LoadScene("Level1"));
    world.RunFor(12.0);
    auto& flow = only<game::LevelManager2>(world);
    ASSERT_TRUE(flow.playerControl->activeSelf()) << "the rifle is in hand";
    const Ref<GameObject> pauseButton(*world.Find(content::LevelNames::kPauseButton));
    flow.ButtonInput("Pause");
    world.step(1);
    EXPECT_FALSE(flow.playerControl->activeSelf());
    EXPECT_FALSE(pauseButton->activeSelf());
    flow.ButtonInput("Resume");
    world.step(1);
    EXPECT_TRUE(flow.playerControl->activeSelf());
    EXPECT_TRUE(pauseButton->activeSelf());
}

// The menu's music plays from the scene's first frame, unless the player switched music off.
TEST_F(MenuContent, TheMenuMusicStartsAsTheMenuOpens) {
    for (bool musicOn : {true, false}) {
        SCOPED_TRACE(musicOn ? "music on" : "music off");
        TestWorld w;
        w.MakeCurrent();
        w.service<engine::PrefsService>().store().setInt("MusicValue", musicOn ? 0 : 1);
        w.scenes().SetBuildList(content::buildList("main"));
        ASSERT_TRUE(w.scenes().LoadScene("MainMenu"));
        w.step(3);
        auto& sound = only<game::SoundController>(w);
        EXPECT_EQ(sound.ref_AudioSourceBG->isPlaying(), musicOn);
    }
}

// A level's ads come with its result screens only, never while a wave is played.
TEST_F(MenuContent, ALevelKeepsItsAdsUnderItsResultScreens) {
    world.scenes().SetBuildList(content::buildList("main"));
    ASSERT_TRUE(world.scenes().LoadScene("Level1"));
    world.step(2);
    int managers = 0;
    for (const auto& g : world.Objects()) {
        if (!g->GetComponent<game::MyAdsManager>()) {
            continue;
        }
        ++managers;
        const engine::Transform* t = &g->transform();
        while (t->Parent()) {
            t = t->Parent();
        }
        const std::string& root = t->gameObject().name;
        EXPECT_TRUE(root == "WinScreen" || root == "FailScreen") << "an ads manager under " << root;
        EXPECT_FALSE(g->activeInHierarchy());
    }
    EXPECT_EQ(managers, 2);
}

} // namespace
} // namespace hg::test
