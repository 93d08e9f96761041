#pragma once

// Scene wiring: one TopBar per menu scene, on an object that is active when the scene loads. Set every
// panel field to the scene's panel objects (mainMenuScreen, stageSelectionScreen, weaponSelectionScreen,
// SettingScreen, ExitPanel, LoadingScreen) and settingBtn / Exitbtn to the bar's two button objects. Bind the
// bar's settings button to SettingBtnPressed and its back button to BackBtnPressed; the exit panel's buttons
// bind to ExitGame and BackBtnPressed. The bar answers the back key (Escape) by itself. A screen that opens
// over the panels without joining the stack (the bullet screen) goes in looseScreens; its back arrow binds to
// BackBtnPressed too.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>
#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// The main menu's bar and stack of open panels: the settings and back buttons, the back key, quitting and
// one outside link. The main screen sits at the bottom of the stack; the top entry is the panel shown.
class TopBar final : public engine::Component {
public:
    engine::Ref<engine::GameObject> settingBtn;
    // The back button; the bar shows either it or the settings button.
    engine::Ref<engine::GameObject> Exitbtn;
    engine::Ref<engine::GameObject> mainMenuScreen;
    engine::Ref<engine::GameObject> stageSelectionScreen;
    engine::Ref<engine::GameObject> weaponSelectionScreen;
    engine::Ref<engine::GameObject> SettingScreen;
    engine::Ref<engine::GameObject> ExitPanel;
    engine::Ref<engine::GameObject> LoadingScreen;
    // Screens that open over the panels without joining the stack (the bullet screen): while one is up, back
    // closes it and nothing else.
    std::vector<engine::Ref<engine::GameObject>> looseScreens;
    // The open panels, bottom first.
    std::vector<engine::Ref<engine::GameObject>> panelStack;

    // Another game of the same maker in the app store.
    static constexpr std::string_view shootingGameLink =
        "https://play.example.com/store/apps/details?id=com.huntinggroundgames.sniperstrike";

    void Awake() override;
    void Update() override;

    // Pushes without showing the panel and without the duplicate check (the main screen's registration).
    void AddPanelToStack(engine::GameObject& panel);
    // Opens a panel over the current one, which stays as it is. Ignored while the stack is empty or when the
    // panel is already open.
    void UpdatePanelStack(engine::GameObject& panelToActivate);
    // Closes the loose screen that is up; otherwise one panel back, and on the main screen alone, opens the
    // exit panel.
    void BackBtnPressed();
    void SettingBtnPressed();
    void ExitGame();
    void OpenShootingGame();

    HG_METHODS()

private:
    bool OnStack(const engine::GameObject& panel) const;
    // The loose screen shown, or nullptr.
    engine::GameObject* LooseScreenUp() const;
};

} // namespace hg::game
