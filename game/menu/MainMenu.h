#pragma once

// Scene wiring: on the main screen panel (the object TopBar knows as mainMenuScreen), active when the scene
// loads, with mainMenuContainer set to the main screen's content. Each main-screen button calls
// ButtonClicked with its own name: "Play", "GunSelection", "More", "Rate", "Privacy". The scene needs a
// TopBar (reached through the hub) and a SoundController for the click.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// The main screen: the bottom of the bar's panel stack and the handler of its buttons. Showing it puts the
// menu back into the menu flow.
class MainMenu final : public engine::Component {
public:
    engine::Ref<engine::GameObject> mainMenuContainer;

    // The store's app-details page; the application's package identifier is appended for "Rate".
    static constexpr std::string_view storeDetailsAddress = "market://details?id=";

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void ButtonClicked(std::string btnName);

    HG_METHODS()
};

} // namespace hg::game
