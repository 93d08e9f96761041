/*
 * Keeps the menu's open panels as a stack and moves back through it. The main screen is added
 * first, UpdatePanelStack pushes each later panel, and BackBtnPressed, reached from the button or
 * the back key, closes the top one and shows the one beneath. settingBtn and Exitbtn trade places
 * along the way: opening a panel brings up Exitbtn, and returning to the main screen brings back
 * settingBtn.
 */
#include "game/menu/TopBar.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/core/GameController.h"
#include "game/menu/LinkNotice.h"
#include "game/menu/MenuHelpers.h"

#include <algorithm>
#include <string>

namespace hg::game {

using engine::GameObject;

const engine::MethodTable& TopBar::methods() {
    static const engine::MethodTable t = engine::MethodTable::of<TopBar>()
                                             .Add("BackBtnPressed", &TopBar::BackBtnPressed)
                                             .Add("SettingBtnPressed", &TopBar::SettingBtnPressed)
                                             .Add("ExitGame", &TopBar::ExitGame)
                                             .Add("OpenShootingGame", &TopBar::OpenShootingGame);
    return t;
}

void TopBar::Awake() {
    engine::Time::SetTimeScale(1.0f);
    // MainMenu::Start registers its panel through this reference, so it has to be set before that
    // runs.
    hub().ref_TopBar = *this;
    engine::Application::SetKeepScreenAwake(true);
}

void TopBar::Update() {
    if (!engine::Input::GetKeyDown(engine::InputSystem::kBackKey)) {
        return;
    }
    const GameObject* loading = LoadingScreen.get();
    // The back key does nothing while the loading panel is up, so the player cannot step back out
    // of a level that is about to open.
    if (loading && loading->activeInHierarchy()) {
        return;
    }
    BackBtnPressed();
}

bool TopBar::OnStack(const GameObject& panel) const {
    return std::any_of(panelStack.begin(), panelStack.end(),
                       [&panel](const engine::Ref<GameObject>& p) { return p.get() == &panel; });
}

// Only records a panel that is already showing: it activates nothing and leaves the buttons alone.
// UpdatePanelStack refuses an empty stack, so the first panel has to come in this way.
void TopBar::AddPanelToStack(GameObject& panel) {
    panelStack.emplace_back(panel);
}

// A panel already on the stack is not pushed twice, so a repeated press is ignored. The panel
// beneath is not hidden here; MainMenu and StageSelection hide themselves after the call.
void TopBar::UpdatePanelStack(GameObject& panelToActivate) {
    if (panelStack.empty() || OnStack(panelToActivate)) {
        return;
    }
    settingBtn->SetActive(false);
    Exitbtn->SetActive(true);
    panelStack.emplace_back(panelToActivate);
    panelToActivate.SetActive(true);
}

// Returns the first visible one in list order, so with two up each back press closes one.
engine::GameObject* TopBar::LooseScreenUp() const {
    for (const engine::Ref<GameObject>& screen : looseScreens) {
        if (GameObject* g = screen.get(); g && g->activeInHierarchy()) {
            return g;
        }
    }
    return nullptr;
}

void TopBar::BackBtnPressed() {
    menuClick();
    // Such a screen lies over the whole stack, its buttons on top: going back under it would open panels
    // the player cannot reach.
    if (GameObject* loose = LooseScreenUp()) {
        loose->SetActive(false);
        return;
    }
    if (panelStack.empty()) {
        // The main screen registers before the first frame; there is nothing to go back to before that.
        engine::Debug::Log("TopBar: back pressed before the main screen opened");
        return;
    }
    if (panelStack.size() == 1) {
        // Back on the main screen asks about leaving. The exit panel then makes the stack two
        // deep, so another back press closes it again.
        UpdatePanelStack(*ExitPanel);
        return;
    }
    settingBtn->SetActive(true);
    Exitbtn->SetActive(false);
    // At least two panels are on the stack here, so one is left after the pop. The top one may
    // have been destroyed already, hence the checked call.
    setActiveIfAlive(panelStack.back(), false);
    panelStack.pop_back();
    // Showing the main screen again resets the flow marker at once, before the check below.
    panelStack.back()->SetActive(true);
    // From the weapon screen back to the stage screen the marker is still 1 and Exitbtn returns.
    // From the stage screen back to the main screen, MainMenu::OnEnable has just set it to 0 and
    // settingBtn stays.
    if (hub().ref_Screen_Index == 1) {
        settingBtn->SetActive(false);
        Exitbtn->SetActive(true);
    }
}

void TopBar::SettingBtnPressed() {
    menuClick();
    UpdatePanelStack(*SettingScreen);
}

void TopBar::ExitGame() {
    menuClick();
    engine::Application::Quit();
}

void TopBar::OpenShootingGame() {
    menuClick();
    openLink(shootingGameLink);
}

} // namespace hg::game
