/*
 * Checks the objects a running game shares: the hub, its persistent root object, the settings
 * component and the registries that hand out one instance. They are looked up through the current
 * world, so the tests create worlds, load scenes and switch between worlds to see which instance
 * is found and what it still remembers. The settings tests also cover which saved keys are filled
 * in when the component is added, and how stored values are read back.
 */
#include "game/core/SoundScene.h"

#include "engine/ads/AdsSdk.h"
#include "game/ads/AdPlugin.h"
#include "kit/ActionCameraController.h"
#include "kit/TargetRegistry.h"

#include "engine/prefs/PrefsService.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/core/SingletonManager.h"
#include "game/level/LevelManager2.h"
#include "game/shooting/TargetDetector.h"

namespace hg::test {
namespace {

using game::GameController;
using game::SavedKeys;
using game::Singleton;

// Asks again on each call, since the answer depends on which world is current and on the last hub
// placed. Keep the reference only where the test means to compare it.
GameController& hub() {
    return Singleton<GameController>::Instance();
}

TEST(Hub, FirstRequestCreatesAnEmptyHubOnThePersistentRoot) {
    TestWorld world;
    GameController& h = hub();
    EXPECT_EQ(h.gameObject().name, "-SingletonManager");
    EXPECT_EQ(h.gameObject().scene(), engine::SceneManager::kPersistentScene);
    // A hub made on request has none of its references filled; they are set later by the objects
    // they point to.
    EXPECT_FALSE(h.ref_soundController.Alive());
    EXPECT_FALSE(h.ref_Constants.Alive());
    EXPECT_FALSE(h.ref_LevelManager2.Alive());
    EXPECT_FALSE(h.ref_TargetDetector.Alive());
    EXPECT_EQ(h.currStage, 0);
    EXPECT_EQ(h.ref_Screen_Index, 0);
    EXPECT_EQ(h.rateUsLink, "");
    EXPECT_FALSE(h.moreAppLink.empty());
    EXPECT_FALSE(h.privacyLink.empty());
    // A second request must find the same hub rather than make another.
    EXPECT_EQ(&hub(), &h);
}

TEST(Hub, CarriesTheStageAcrossSceneLoads) {
    TestWorld world;
    world.scenes().SetBuildList({{"MainMenu", [](engine::World&) {}}, {"Level1", [](engine::World&) {}}});
    world.scenes().LoadScene("MainMenu");
    world.step(1);
    // Set while the menu is loaded, so the number must survive that scene being replaced.
    hub().currStage = 2;
    world.scenes().LoadScene("Level1");
    world.step(2);
    EXPECT_EQ(hub().currStage, 2);
    EXPECT_TRUE(hub().Alive());
}

// A hub placed in a scene replaces the recorded one, and stays in use after its scene is gone.
TEST(Hub, LatestPlacedHubWinsAndOutlivesItsScene) {
    TestWorld world;
    // Makes a hub on the persistent root first, so that the placed one really has something to
    // replace. Its stage of 1 tells the two apart.
    hub().currStage = 1;
    world.scenes().SetBuildList(
        {{"WithHub", [](engine::World& w) { w.CreateGameObject("Hub").AddComponent<GameController>(); }},
         {"Empty", [](engine::World&) {}}});
    world.scenes().LoadScene("WithHub");
    world.step(1);
    GameController& placed = hub();
    EXPECT_EQ(placed.gameObject().name, "Hub");
    // A new hub starts at 0: the stage is not copied over from the one it replaces.
    EXPECT_EQ(placed.currStage, 0);
    placed.currStage = 2;
    world.scenes().LoadScene("Empty");
    world.step(1);
    // The hub went with its scene, yet it is still the one handed out, with its stage of 2
    // readable. A destroyed hub is therefore not a reason to create another.
    EXPECT_FALSE(placed.Alive());
    EXPECT_EQ(&hub(), &placed);
    EXPECT_EQ(hub().currStage, 2);
}

TEST(Hub, PersistentRootIsMadeAgainWhenDestroyed) {
    TestWorld world;
    auto& root = game::SingletonManager::gameobject();
    EXPECT_EQ(&game::SingletonManager::gameobject(), &root);
    // The step completes the destruction; the next request then has to make a new root under the
    // same name.
    world.Destroy(root);
    world.step(1);
    auto& again = game::SingletonManager::gameobject();
    EXPECT_TRUE(again.Alive());
    EXPECT_EQ(again.name, "-SingletonManager");
}

TEST(ConstantsDefaults, FirstStartWritesOnlyWhatIsMissing) {
    TestWorld world;
    // Saved before the component exists, so it must be left at 5 while the two missing volumes get
    // 1 and 0.5.
    SavedKeys::Sensitivity.Set(5.0f);
    world.CreateGameObject("Constants").AddComponent<game::Constants>();
    // No step in between: the keys are already filled when AddComponent returns.
    EXPECT_FLOAT_EQ(SavedKeys::Sensitivity.Get(0), 5.0f);
    EXPECT_FLOAT_EQ(SavedKeys::SoundVolume.Get(0), 1.0f);
    EXPECT_FLOAT_EQ(SavedKeys::MusicVolume.Get(0), 0.5f);
    EXPECT_TRUE(hub().ref_Constants.Alive());
}

TEST(ConstantsDefaults, SecondOneRemovesItsObjectButStillFillsMissingKeys) {
    TestWorld world;
    auto& first = world.CreateGameObject("First").AddComponent<game::Constants>();
    // Removed after the first component has filled it and before the second is added, so only the
    // second can put 0.5 back.
    engine::PlayerPrefs::DeleteKey("MusicValue");
    auto& secondObj = world.CreateGameObject("Second");
    secondObj.AddComponent<game::Constants>();
    // A tracked reference, which can still be asked whether the object lives after the step has
    // removed it.
    engine::Ref<engine::GameObject> second(secondObj);
    EXPECT_FLOAT_EQ(SavedKeys::MusicVolume.Get(0), 0.5f);
    world.step(1);
    EXPECT_FALSE(second.Alive());
    EXPECT_EQ(hub().ref_Constants.get(), &first);
    EXPECT_EQ(first.gameObject().scene(), engine::SceneManager::kPersistentScene);
}

TEST(SettingsStatus, SetterStoresAtMostOneAndGetterReadsZeroAsOn) {
    struct Case {
        int given;
        int stored;
        bool on;
    };
    // Stored is the smaller of the given value and 1: 5 becomes 1, while -3 stays -3. Only a
    // stored 0 reads as on.
    const Case cases[] = {{0, 0, true}, {1, 1, false}, {5, 1, false}, {-3, -3, false}};
    for (const auto& c : cases) {
        // A new world for each case, so the click count starts at zero.
        TestWorld world;
        SoundObjects s;
        addSoundScenes(world, s);
        load(world, "Sounds");
        s.constants->SetSoundStatus(c.given);
        // Both setters run before the clicks are counted, and together they play one click when on
        // and none when off.
        s.constants->SetMusicStatus(c.given);
        EXPECT_EQ(SavedKeys::SoundStatus.Get(99), c.stored) << c.given;
        EXPECT_EQ(s.constants->GetSoundStatus(), c.on) << c.given;
        EXPECT_EQ(SavedKeys::MusicStatus.Get(99), c.stored) << c.given;
        EXPECT_EQ(s.constants->GetMusicStatus(), c.on) << c.given;
        // The click follows the status just stored.
        EXPECT_EQ(playedCount(world, "click"), c.on ? 1 : 0) << c.given;
    }
}

TEST(SettingsSensitivity, ReadsZeroUntilSetThenTheValue) {
    TestWorld world;
    auto& constants = world.CreateGameObject("Constants").AddComponent<game::Constants>();
    // Deleted after the component is added, because adding it fills in missing keys.
    engine::PlayerPrefs::DeleteKey("Sensitivity");
    EXPECT_FLOAT_EQ(constants.GetSensitivityVal(), 0.0f);
    constants.AdjustSensitivityVal(3.5f);
    EXPECT_FLOAT_EQ(constants.GetSensitivityVal(), 3.5f);
}

// Two runs in one process: each world has its own hub, persistent root, settings, sound controller, kill
// camera, target registry and ad plug-in, and switching back finds the first run's as it left them.
TEST(WorldOwned, TwoWorldsInOneProcessShareNoSharedObject) {
    // Adds the objects to the world it is given, which must be the current one, as they register
    // themselves on the way.
    auto populate = [](engine::World& w) {
        w.CreateGameObject("Constants").AddComponent<game::Constants>();
        w.CreateGameObject("SoundController").AddComponent<game::SoundController>();
        w.CreateGameObject("ActionCamera").AddComponent<kit::ActionCameraController>();
        w.CreateGameObject("Targets").AddComponent<kit::TargetRegistry>();
        w.CreateGameObject("Ads").AddComponent<game::AdPlugin>();
    };
    TestWorld first;
    populate(first);
    hub().currStage = 2;
    // Plain pointers for comparing later; `first` stays alive to the end, so they remain usable.
    GameController* firstHub = &hub();
    engine::GameObject* firstRoot = &game::SingletonManager::gameobject();
    kit::ActionCameraController* firstCam = kit::ActionCameraController::instance();
    ASSERT_NE(firstCam, nullptr);

    TestWorld second; // current from here on
    // These lookups return null when nothing has been placed, unlike the hub, which is created on
    // request.
    EXPECT_EQ(kit::ActionCameraController::instance(), nullptr);
    EXPECT_EQ(kit::TargetRegistry::instance(), nullptr);
    EXPECT_EQ(game::AdPlugin::instance(), nullptr);
    EXPECT_NE(&hub(), firstHub);
    EXPECT_EQ(hub().currStage, 0);
    EXPECT_FALSE(hub().ref_Constants.Alive());
    EXPECT_NE(&game::SingletonManager::gameobject(), firstRoot);
    populate(second);
    // The first world's settings and sound controller do not make this world's step aside.
    ASSERT_TRUE(hub().ref_Constants.Alive());
    // Being alive is not enough: the reference must also lead to an object of the second world.
    EXPECT_EQ(&hub().ref_Constants->world(), &second);
    ASSERT_TRUE(hub().ref_soundController.Alive());
    EXPECT_EQ(&hub().ref_soundController->world(), &second);
    EXPECT_NE(kit::ActionCameraController::instance(), firstCam);
    EXPECT_NE(game::AdPlugin::instance(), nullptr);

    // Only the current world changes; nothing is created again, so the old pointers and the stage
    // of 2 must match.
    first.MakeCurrent();
    EXPECT_EQ(&hub(), firstHub);
    EXPECT_EQ(hub().currStage, 2);
    EXPECT_EQ(kit::ActionCameraController::instance(), firstCam);
    // Locals are destroyed in reverse order, so `second` goes first and is made current again
    // before that.
    second.MakeCurrent();
}

} // namespace
} // namespace hg::test
