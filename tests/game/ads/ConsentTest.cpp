/*
 * Plays the start of the game from the consent question to the menu on simulated time, and checks
 * what is saved, when the ads start and whether their requests follow the answer. Start opens a
 * preference file, loads the consent scene and offers taps and queries; PrefsFile owns the file,
 * so two worlds in turn can act as two launches. The consent setting is static and outlives a
 * world, which is why tests set it to the opposite before a start that must recall it. The
 * remaining tests cover the consent scene away from first place in the build list and where its
 * manager may sit.
 */
#include "AdsFixture.h"

#include "content/ads/ConsentScene.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ads/UserConsentManager.h"

#include <filesystem>
#include <unistd.h>

namespace hg::test {
namespace {

using game::MediationSettings;

// A consent scene and a stand-in menu, over a preference file that outlives the world: one world is one
// start of the game.
struct Start {
    TestWorld world;
    engine::AdsSdk& sdk = world.service<engine::AdsSdk>();

    // The preferences must be open before the scene loads, because the scene decides from them
    // whether to ask. Consent goes first in the build list, since the flow runs only in the first
    // scene. The two frames at the end let the scene load and start.
    explicit Start(const std::filesystem::path& prefs,
                   std::function<void(engine::World&)> consentScene = content::buildConsentScene) {
        world.MakeCurrent();
        world.service<engine::PrefsService>().store().Open(prefs);
        sdk.settings.loadLatency = 0.1;
        world.scenes().SetBuildList(
            {{"Consent", std::move(consentScene)}, {"MainMenu", [](engine::World&) {}}});
        world.scenes().LoadScene("Consent");
        world.step(2);
    }
    // Find passes over inactive objects, so a hidden panel counts as gone.
    bool Active(const char* name) const { return world.Find(name) != nullptr; }
    // Clicks through the input layer at the centre of the button, so the button must really be on
    // screen and reachable. The frames after it let the click take effect.
    void tap(const char* button) {
        engine::GameObject* g = world.Find(button);
        ASSERT_NE(g, nullptr) << button;
        world.service<engine::InputSystem>().script().click(
            g->GetComponent<engine::RectTransform>()->ScreenRect().Center());
        world.step(2);
    }
    bool Initialised() { return world.log().contains("Ads initialised"); }
    const std::string& scene() { return world.scenes().ActiveSceneName(); }
};

struct PrefsFile {
    // The process id and test name keep runs and tests apart. A parameterised name contains a
    // slash, as in "FirstStartAsksAndTheNextRecallsTheAnswer/yes", which adds a level to the path;
    // create_directories makes both. The file path is built from dir, so dir has to stay declared
    // first.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("hg-consent-" + std::to_string(::getpid()) + "-" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path file = dir / "prefs.json";
    PrefsFile() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~PrefsFile() { std::filesystem::remove_all(dir); }
};

class ConsentFlow : public testing::TestWithParam<bool> {};

// A fresh install asks; the answer is saved, the ads start a second later with it, the menu follows five
// seconds after that. The next start recalls the answer without asking: ads after 2 s, the menu 5 s later.
TEST_P(ConsentFlow, FirstStartAsksAndTheNextRecallsTheAnswer) {
    const bool yes = GetParam();
    PrefsFile prefs;
    {
        Start first(prefs.file);
        EXPECT_TRUE(first.Active("TermsPanel"));
        EXPECT_TRUE(first.Active("Background"));
        // Longer than the whole 6 s from answer to menu, so a flow that went on without an answer
        // would show.
        first.world.RunFor(10);
        EXPECT_EQ(first.scene(), "Consent"); // waits for the answer
        EXPECT_FALSE(first.Initialised());

        first.tap(yes ? "Yes" : "No");
        EXPECT_FALSE(first.Active("TermsPanel"));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("TermsShown", 0), 1);
        // The default of -1 tells an answer that was not saved from a saved 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("userConsent", -1), yes ? 1 : 0);
        EXPECT_TRUE(first.world.log().contains(yes ? "User consent 1" : "User consent 0"));
        // The checks straddle each deadline. Counted from the tap, 0.9 s is before the ads start
        // at 1 s and 1.1 s after it; 4.8 s more makes 5.9, before the menu at 6 s, and another 0.3
        // makes 6.2.
        first.world.RunFor(0.9);
        EXPECT_FALSE(first.Initialised());
        first.world.RunFor(0.2);
        EXPECT_TRUE(first.Initialised());
        EXPECT_EQ(first.sdk.Consent(), yes);
        // Without this an empty log would let the loop below pass unchecked.
        ASSERT_FALSE(first.sdk.Requests().empty());
        for (const auto& r : first.sdk.Requests()) {
            EXPECT_EQ(r.request.nonPersonalized, !yes) << r.unitId;
        }
        first.world.RunFor(4.8);
        EXPECT_EQ(first.scene(), "Consent");
        first.world.RunFor(0.3);
        EXPECT_EQ(first.scene(), "MainMenu");
        // The plug-in came along, with its ads.
        ASSERT_NE(game::AdPlugin::instance(), nullptr);
        EXPECT_TRUE(game::AdPlugin::instance()->IsRewardedLoaded(MediationSettings::rewardedAdUnitId));
    }
    MediationSettings::userConsent = !yes; // recalled from the file, not left over
    {
        // The first world is gone by now, so the file is all that carries the answer over. The
        // deadlines are 2 s for the ads and 7 s for the menu, checked at 1.9 and 2.1, then at 6.9
        // and 7.2.
        Start second(prefs.file);
        EXPECT_FALSE(second.Active("TermsPanel"));
        second.world.RunFor(1.9);
        EXPECT_FALSE(second.Initialised());
        second.world.RunFor(0.2);
        EXPECT_TRUE(second.Initialised());
        EXPECT_EQ(second.sdk.Consent(), yes);
        second.world.RunFor(4.8);
        EXPECT_EQ(second.scene(), "Consent");
        second.world.RunFor(0.3);
        EXPECT_EQ(second.scene(), "MainMenu");
        // That line is logged when a button is pressed, and this world has its own log.
        EXPECT_FALSE(second.world.log().contains("User consent"));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentFlow, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "yes" : "no"; });

// A saved answer other than 0 or 1 (an edited or damaged file) is read as declined: non-personalised ads.
TEST(ConsentStartUp, OnlyASavedOneIsConsent) {
    // The values 2, -1 and 1000 would all turn into true if the saved number were simply converted
    // to bool; only an exact 1 may count as consent.
    for (const int saved : {1, 0, 2, -1, 1000}) {
        SCOPED_TRACE(saved);
        PrefsFile prefs;
        {
            // Written and saved by a separate store that is gone before the game opens the file.
            // TermsShown makes the start skip the question and go straight to the saved answer.
            engine::Preferences p([](const std::string&) {});
            p.Open(prefs.file);
            p.setInt("TermsShown", 1);
            p.setInt("userConsent", saved);
            ASSERT_TRUE(p.save());
        }
        MediationSettings::userConsent = saved != 1; // recalled from the file, not left over
        Start start(prefs.file);
        EXPECT_FALSE(start.Active("TermsPanel"));
        start.world.RunFor(2.1);
        ASSERT_TRUE(start.Initialised());
        EXPECT_EQ(start.sdk.Consent(), saved == 1);
        ASSERT_FALSE(start.sdk.Requests().empty());
        for (const auto& r : start.sdk.Requests()) {
            EXPECT_EQ(r.request.nonPersonalized, saved != 1) << r.unitId;
        }
    }
}

// Start is not used here because it puts the consent scene first; this list has it second. Ten
// seconds is more than the 7 s a recalled answer takes to reach the menu, so a flow running by
// mistake would be noticed.
TEST(ConsentStartUp, OutsideTheFirstSceneOnlyTheBackdropGoes) {
    TestWorld world;
    world.MakeCurrent();
    world.scenes().SetBuildList(
        {{"MainMenu", [](engine::World&) {}}, {"Consent", content::buildConsentScene}});
    world.scenes().LoadScene("Consent");
    world.step(2);
    EXPECT_EQ(world.Find("Background"), nullptr);
    EXPECT_EQ(world.Find("TermsPanel"), nullptr);
    world.RunFor(10);
    EXPECT_EQ(world.scenes().ActiveSceneName(), "Consent");
    EXPECT_FALSE(world.log().contains("Ads initialised"));
}

// Answering hides the panel; a manager on it would be stopped with it and the game would never go on.
struct PlacementCase {
    const char* name;
    bool onPanel;
    bool reachesMenu;
};
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}
class ConsentPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(ConsentPlacement, TheManagerMustSitBesideItsPanel) {
    const auto p = GetParam();
    PrefsFile prefs;
    // Builds a small consent scene by hand, the two cases differing only in which object holds the
    // manager. Beside the panel, the panel starts hidden and the manager has to bring it up, or
    // the tap on Yes below would not find its button.
    Start s(prefs.file, [onPanel = p.onPanel](engine::World& w) {
        content::addAdPlugin(w);
        auto& panel = w.CreateGameObject("TermsPanel");
        panel.AddComponent<engine::Canvas>();
        panel.AddComponent<engine::RectTransform>().Stretch();
        panel.SetActive(onPanel); // where the manager sits, the panel must start active
        auto& yes = w.CreateGameObject("Yes", &panel.transform());
        yes.AddComponent<engine::RectTransform>().place({0.5f, 0.5f}, {}, {200, 100});
        yes.AddComponent<engine::Image>();
        auto& button = yes.AddComponent<engine::Button>();
        auto& host = onPanel ? panel : w.CreateGameObject("ConsentManager");
        auto& m = host.AddComponent<game::UserConsentManager>();
        m.TermsPanel = panel;
        m.Background = w.CreateGameObject("Background");
        const engine::Ref<game::UserConsentManager> ref = m;
        button.onClick.AddListener([ref] { ref->OnClickYes(); });
    });
    EXPECT_EQ(s.world.log().contains("UserConsentManager sits on its TermsPanel"), p.onPanel);
    s.tap("Yes");
    // Past the 6 s from answer to menu. On the panel, the manager is switched off together with it
    // when Yes is tapped, so its wait does not finish and the scene stays.
    s.world.RunFor(6.5);
    EXPECT_EQ(s.scene() == "MainMenu", p.reachesMenu);
}

INSTANTIATE_TEST_SUITE_P(Places, ConsentPlacement,
                         testing::Values(PlacementCase{"beside", false, true},
                                         PlacementCase{"on_panel", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The real start-up scene keeps the manager off the panel.
TEST(ConsentScene, ManagerIsNotOnOrUnderTheQuestion) {
    TestWorld world;
    world.MakeCurrent();
    // The scene is built directly and no frame is run, so what is inspected is the layout as
    // built.
    engine::World::BuildScope scope(world);
    content::buildConsentScene(world);
    game::UserConsentManager* m = nullptr;
    for (auto& g : world.Objects()) {
        if (auto* c = g->GetComponent<game::UserConsentManager>()) {
            m = c;
        }
    }
    ASSERT_NE(m, nullptr);
    // A panel reference left unset would match no object in the loop below, and the test would
    // pass without proving anything.
    ASSERT_TRUE(m->TermsPanel.Alive());
    // Starts at the manager's own object and climbs to the root, so both sitting on the panel and
    // sitting anywhere beneath it are caught.
    for (engine::Transform* t = &m->transform(); t; t = t->Parent()) {
        EXPECT_NE(&t->gameObject(), m->TermsPanel.get());
    }
    EXPECT_EQ(m->nextScene, "MainMenu");
}

} // namespace
} // namespace hg::test
