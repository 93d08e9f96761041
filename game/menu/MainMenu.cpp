/*
 * Handles the main screen's buttons and puts the screen at the bottom of TopBar's panel stack.
 * Start registers the panel once; after that, Play and GunSelection push the next panel through
 * TopBar and then hide this one, while the other buttons open links. The hub's ref_Screen_Index is
 * shared with TopBar, which reads it when going back.
 */
#include "game/menu/MainMenu.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/menu/LinkNotice.h"
#include "game/menu/MenuHelpers.h"
#include "game/menu/TopBar.h"

namespace hg::game {

using engine::Application;

const engine::MethodTable& MainMenu::methods() {
    static const engine::MethodTable t =
        engine::MethodTable::of<MainMenu>().Add("ButtonClicked", &MainMenu::ButtonClicked);
    return t;
}

// Runs inside the SetActive call of TopBar::BackBtnPressed, which tests ref_Screen_Index straight
// afterwards and relies on the 0 written here.
void MainMenu::OnEnable() {
    hub().ref_Screen_Index = 0;
    mainMenuContainer->SetActive(true);
}

void MainMenu::OnDisable() {
    setActiveIfAlive(mainMenuContainer, false);
}

void MainMenu::Start() {
    Application::SetKeepScreenAwake(true);
    hub().ref_TopBar->AddPanelToStack(gameObject());
}

// A name that matches no branch plays the click and does nothing else.
void MainMenu::ButtonClicked(std::string btnName) {
    menuClick();
    GameController& h = hub();
    if (btnName == "Play") {
        TopBar& bar = *h.ref_TopBar;
        bar.UpdatePanelStack(*bar.stageSelectionScreen);
        // While this is 1, going back from the weapon screen to the stage screen keeps Exitbtn up
        // instead of settingBtn. The GunSelection branch leaves it at 0.
        h.ref_Screen_Index = 1;
        gameObject().SetActive(false);
    } else if (btnName == "GunSelection") {
        TopBar& bar = *h.ref_TopBar;
        bar.UpdatePanelStack(*bar.weaponSelectionScreen);
        gameObject().SetActive(false);
    } else if (btnName == "More") {
        openLink(h.moreAppLink);
    } else if (btnName == "Rate") {
        openLink(std::string(storeDetailsAddress) + Application::Identifier());
    } else if (btnName == "Privacy") {
        openLink(h.privacyLink);
    }
}

} // namespace hg::game
