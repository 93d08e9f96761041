#include "game/menu/MenuScene.h"

#include "engine/app/Application.h"
#include "engine/core/Time.h"

namespace hg::test {
namespace {

using game::hub;

class MenuNavigation : public MenuSceneFixture {};

// A level's "Next" comes back with the play-flow marker set and its "Home" at a paused speed; either way the
// menu opens on its main screen, in the menu flow.
TEST_F(MenuNavigation, OpeningTheMenuRegistersTheBarAtNormalSpeedWithTheMainScreenAtTheBottom) {
    engine::Time::SetTimeScale(0.0f);
    engine::Application::SetKeepScreenAwake(false);
    hub().ref_Screen_Index = 1;
    OpenMenu();
    EXPECT_EQ(hub().ref_Screen_Index, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(engine::Application::KeepScreenAwake());
    EXPECT_EQ(hub().ref_TopBar.get(), m.bar);
    ASSERT_EQ(m.bar->panelStack.size(), 1u);
    EXPECT_EQ(m.bar->panelStack[0].get(), &m.screen("main"));
    EXPECT_TRUE(Active(m.mainContainer));
    EXPECT_EQ(BarButton(), "settings");
}

TEST_F(MenuNavigation, BackOnTheMainScreenAloneOpensTheExitPanelAndBackAgainClosesIt) {
    OpenMenu();
    m.bar->BackBtnPressed();
    EXPECT_TRUE(Active(m.exitPanel));
    EXPECT_TRUE(Active(&m.screen("main")));
    EXPECT_EQ(BarButton(), "back");
    m.bar->BackBtnPressed();
    EXPECT_FALSE(Active(m.exitPanel));
    EXPECT_TRUE(Active(&m.screen("main")));
    EXPECT_EQ(BarButton(), "settings");
    EXPECT_EQ(m.bar->panelStack.size(), 1u);
    EXPECT_EQ(Clicks(), 2);
}

// Play: main, stage, weapon; then back twice. The bar keeps its back button in the play flow until the main
// screen shows again and resets the flow marker.
TEST_F(MenuNavigation, PlayFlowKeepsTheBackButtonUntilTheMainScreenIsBack) {
    OpenMenu();
    m.main->ButtonClicked("Play");
    EXPECT_EQ(hub().ref_Screen_Index, 1);
    EXPECT_TRUE(Active(&m.screen("stage")));
    EXPECT_FALSE(Active(&m.screen("main")));
    EXPECT_FALSE(Active(m.mainContainer));
    EXPECT_EQ(BarButton(), "back");
    m.stage->NextBtnPressed();
    EXPECT_TRUE(Active(&m.screen("weapon")));
    EXPECT_FALSE(Active(&m.screen("stage")));
    m.bar->BackBtnPressed();
    EXPECT_TRUE(Active(&m.screen("stage")));
    EXPECT_FALSE(Active(&m.screen("weapon")));
    EXPECT_EQ(BarButton(), "back");
    m.bar->BackBtnPressed();
    EXPECT_TRUE(Active(&m.screen("main")));
    EXPECT_TRUE(Active(m.mainContainer));
    EXPECT_EQ(hub().ref_Screen_Index, 0);
    EXPECT_EQ(BarButton(), "settings");
    EXPECT_EQ(m.bar->panelStack.size(), 1u);
}

// The settings screen opens over whatever panel is up, which stays as it was; back closes only the settings.
TEST_F(MenuNavigation, SettingsOpenOverThePanelAndBackLeavesThatPanelAsItWas) {
    struct Case {
        const char* command; // from the main screen
        const char* panel;
        const char* barAfterBack;
    };
    const Case cases[] = {
        {"Play", "stage", "back"},              // play flow
        {"GunSelection", "weapon", "settings"}, // menu flow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        OpenMenu();
        m.main->ButtonClicked(c.command);
        const bool stage = std::string_view(c.panel) == "stage";
        if (stage) {
            m.stage->RightBtnPressed(); // stage 2, locked
        }
        m.bar->SettingBtnPressed();
        EXPECT_TRUE(Active(&m.screen("setting")));
        EXPECT_TRUE(Active(&m.screen(c.panel)));
        EXPECT_EQ(BarButton(), "back");
        m.bar->SettingBtnPressed(); // already open: nothing changes
        EXPECT_EQ(m.bar->panelStack.size(), 3u);
        m.bar->BackBtnPressed();
        EXPECT_FALSE(Active(&m.screen("setting")));
        EXPECT_TRUE(Active(&m.screen(c.panel)));
        EXPECT_EQ(BarButton(), c.barAfterBack);
        EXPECT_EQ(m.bar->panelStack.size(), 2u);
        if (stage) {
            // Not reopened: still on the stage it showed, locked.
            EXPECT_EQ(m.stageName->text, "2");
            EXPECT_TRUE(Active(m.stageLock));
        }
    }
}

TEST_F(MenuNavigation, BackKeyGoesBackExceptWhileLoading) {
    OpenMenu();
    m.main->ButtonClicked("Play");
    PressBackKey();
    EXPECT_TRUE(Active(&m.screen("main")));
    EXPECT_FALSE(Active(&m.screen("stage")));
    EXPECT_EQ(Clicks(), 2); // the button's and the back key's
    m.main->ButtonClicked("Play");
    m.stage->NextBtnPressed();
    m.weapon->NextBtnPressed();
    ASSERT_TRUE(Active(&m.screen("loading")));
    const auto stackSize = m.bar->panelStack.size();
    PressBackKey();
    EXPECT_TRUE(Active(&m.screen("loading")));
    EXPECT_EQ(m.bar->panelStack.size(), stackSize);
}

// The weapon screen's next: in the play flow it opens the loading screen; in the menu flow it goes back to
// the main screen, clicking twice (its own click and back's).
TEST_F(MenuNavigation, WeaponNextOpensLoadingInThePlayFlowAndGoesBackInTheMenuFlow) {
    OpenMenu();
    m.main->ButtonClicked("GunSelection");
    EXPECT_EQ(hub().ref_Screen_Index, 0);
    ClearSounds();
    m.weapon->NextBtnPressed();
    EXPECT_EQ(Clicks(), 2);
    EXPECT_TRUE(Active(&m.screen("main")));
    EXPECT_FALSE(Active(&m.screen("weapon")));
    EXPECT_EQ(BarButton(), "settings");
    EXPECT_FALSE(Active(&m.screen("loading")));

    m.main->ButtonClicked("Play");
    m.stage->NextBtnPressed();
    m.weapon->NextBtnPressed();
    EXPECT_TRUE(Active(&m.screen("loading")));
    EXPECT_FALSE(Active(&m.screen("weapon")));
    EXPECT_EQ(m.bar->panelStack.back().get(), &m.screen("loading"));
}

// A flow marker of neither 0 nor 1 leaves the next button with nothing to do but close its screen.
TEST_F(MenuNavigation, WeaponNextWithAnUnknownFlowMarkerOnlyClosesTheScreen) {
    OpenMenu();
    m.main->ButtonClicked("GunSelection");
    hub().ref_Screen_Index = 2;
    m.weapon->NextBtnPressed();
    EXPECT_FALSE(Active(&m.screen("weapon")));
    EXPECT_FALSE(Active(&m.screen("loading")));
    EXPECT_FALSE(Active(&m.screen("main")));
    EXPECT_EQ(m.bar->panelStack.size(), 2u);
}

TEST_F(MenuNavigation, LinksOpenThroughTheApplicationAndUnknownCommandsOnlyClick) {
    engine::Application::SetIdentifier("com.huntinggroundgames.huntingground");
    OpenMenu();
    hub().rateUsLink = "https://play.example.com/store/apps/details?id=rate";
    struct Case {
        std::function<void()> press;
        std::string link; // empty: none opened
    };
    const Case cases[] = {
        {[&] { m.main->ButtonClicked("More"); }, hub().moreAppLink},
        {[&] { m.main->ButtonClicked("Privacy"); }, hub().privacyLink},
        {[&] { m.main->ButtonClicked("Rate"); }, "market://details?id=com.huntinggroundgames.huntingground"},
        {[&] { m.main->ButtonClicked("rate"); }, ""},
        {[&] { m.main->ButtonClicked("Settings"); }, ""},
        {[&] { m.setting->ButtonClicked("More"); }, hub().moreAppLink},
        {[&] { m.setting->ButtonClicked("Rate"); }, "https://play.example.com/store/apps/details?id=rate"},
        {[&] { m.setting->ButtonClicked("Privacy"); }, ""},
        {[&] { m.bar->OpenShootingGame(); }, std::string(game::TopBar::shootingGameLink)},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(i++);
        const auto before = LinksOpened().size();
        ClearSounds();
        c.press();
        EXPECT_EQ(Clicks(), 1);
        const auto links = LinksOpened();
        if (c.link.empty()) {
            EXPECT_EQ(links.size(), before);
        } else {
            ASSERT_EQ(links.size(), before + 1);
            EXPECT_EQ(links.back(), c.link);
        }
    }
    EXPECT_TRUE(Active(&m.screen("main")));
}

// The settings screen's rating link is empty unless the scene sets one: nothing is opened, and the log says
// why.
TEST_F(MenuNavigation, EmptyRatingLinkOpensNothing) {
    OpenMenu();
    hub().rateUsLink.clear(); // as the hub starts
    m.setting->ButtonClicked("Rate");
    EXPECT_TRUE(LinksOpened().empty());
    EXPECT_TRUE(Logged("refused to open link"));
}

TEST_F(MenuNavigation, ExitGameQuitsAfterTheClick) {
    OpenMenu();
    m.bar->BackBtnPressed();
    ClearSounds();
    m.bar->ExitGame();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(world.QuitRequested());
}

// Before the main screen has registered, the bar opens nothing and back does not break.
TEST(TopBarAlone, OpensNothingWhileTheStackIsEmpty) {
    TestWorld world;
    GameObject& barObj = world.CreateGameObject("TopBar");
    auto& bar = barObj.AddComponent<game::TopBar>();
    GameObject& settingBtn = world.CreateGameObject("SettingBtn");
    GameObject& exitBtn = world.CreateGameObject("ExitBtn");
    exitBtn.SetActive(false);
    GameObject& panel = world.CreateGameObject("Panel");
    panel.SetActive(false);
    bar.settingBtn = settingBtn;
    bar.Exitbtn = exitBtn;
    bar.ExitPanel = panel;
    bar.UpdatePanelStack(panel);
    bar.BackBtnPressed();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(bar.panelStack.empty());
    EXPECT_TRUE(settingBtn.activeSelf());
    EXPECT_FALSE(exitBtn.activeSelf());
}

} // namespace
} // namespace hg::test
