#pragma once

#include <array>
#include <vector>

namespace hg::engine {
class Button;
class GameObject;
class Image;
class Scrollbar;
class Text;
class World;
} // namespace hg::engine

namespace hg::kit {
class GunHandler;
}

namespace hg::game {
class LevelManager2;
class MiniMap;
class TargetArrows;
} // namespace hg::game

namespace hg::content {

// The level's retained UI: the HUD (wave text, scope overlay, mini-map), the player's controls (fire, scope,
// zoom slider, pause) and the pause, fail and win screens with their buttons.
struct LevelScreens {
    engine::Text* waveText = nullptr;
    // The hit marker at the reticle and the kill confirmation under it, shown by the HUD's HitFeedback.
    engine::GameObject* hitMarker = nullptr;
    engine::Text* killText = nullptr;
    engine::GameObject* scopeHud = nullptr;
    // The scope's magnification, beside its lens.
    engine::Text* scopePower = nullptr;
    engine::GameObject* miniMap = nullptr;
    game::MiniMap* map = nullptr;
    // "Wave 2/6" and the predators left, while a wave is played.
    engine::Text* waveCounter = nullptr;
    // The arrows to the predators out of the picture, with the player's controls.
    game::TargetArrows* arrows = nullptr;
    engine::GameObject* playerControl = nullptr;
    engine::Button* fire = nullptr;
    engine::Button* scope = nullptr;
    engine::Scrollbar* zoom = nullptr;
    engine::Button* pause = nullptr;
    engine::GameObject* pauseScreen = nullptr;
    engine::GameObject* failScreen = nullptr;
    engine::Text* failText = nullptr;
    // Under the reason: what happened, and what to try.
    engine::Text* failDetail = nullptr;
    engine::Text* failTip = nullptr;
    engine::GameObject* winScreen = nullptr;
    engine::Text* winText = nullptr;
    // The win screen's rating and figures.
    std::array<engine::Image*, 3> stars{};
    engine::Text *kills = nullptr, *headShots = nullptr, *shots = nullptr, *accuracy = nullptr,
                 *time = nullptr;
    // Every result-screen button with the command it sends to the flow.
    struct Command {
        engine::Button* button;
        const char* command;
    };
    std::vector<Command> commands;
};

// Builds the canvases, hidden where the flow shows them later. Without `resultScreens` only the HUD and the
// rifle's controls are built (a director that draws its own pause button and dialogs).
LevelScreens buildLevelScreens(engine::World& w, bool resultScreens = true);

// Fire and scope work the gun in hand; given a flow, pause and the screens' buttons send it their command.
void bindLevelScreens(LevelScreens& screens, game::LevelManager2* flow, kit::GunHandler& handler);

} // namespace hg::content
