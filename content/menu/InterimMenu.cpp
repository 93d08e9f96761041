/*
 * Builds a one-screen menu that goes straight to a level. A landscape button saves its index and
 * recolours the row; a stage button stores the stage in the hub, reads the saved landscape back
 * and loads the matching scene. The two rows are linked through the saved preference alone, so the
 * landscape may be changed any number of times before a stage is pressed.
 */
#include "content/menu/InterimMenu.h"

#include "content/levels/Landscape.h"
#include "content/ui/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"

#include <fmt/format.h>

#include <array>
#include <string>

namespace hg::content {

using engine::GameObject;
using game::SavedKeys;

namespace {

constexpr glm::vec4 kWood{0.45f, 0.3f, 0.15f, 0.9f};
constexpr glm::vec4 kChosen{0.85f, 0.55f, 0.15f, 0.95f};
constexpr glm::vec4 kLocked{0.3f, 0.3f, 0.3f, 0.8f};
constexpr std::array<const char*, 3> kTitles{"Green Hills", "Snow", "Desert"};

// Stages 2 and 3 need a saved flag of exactly 1, and a missing flag counts as 0, so both start
// locked. Other numbers are open.
bool unlocked(int stage) {
    switch (stage) {
    case 2:
        return SavedKeys::Stage2UnlockFlag.Get(0) == 1;
    case 3:
        return SavedKeys::Stage3UnlockFlag.Get(0) == 1;
    default:
        return true;
    }
}

} // namespace

void buildInterimMenu(engine::World& w) {
    auto& cam = w.CreateGameObject("MenuCamera").AddComponent<engine::Camera>();
    cam.clearFlags = engine::Camera::ClearFlags::SolidColor;
    cam.backgroundColor = {0.12f, 0.2f, 0.12f, 1.0f};

    GameObject& menu = canvas(w, "Menu", 0, true);
    label(w, "Title", menu, {640, 610}, {1000, 100}, "Hunting Ground", 64, {1.0f, 0.85f, 0.4f, 1.0f});

    // The landscape: saved as the stage screen saves it, so that "Restart" reloads the same level.
    const auto& lands = landscapes();
    const int chosen = SavedKeys::EnvironmentPref.Get(0);
    // The listeners share this list. Each is registered while the list is still being filled, but
    // as they hold the same vector, a later click sees the images of the whole row.
    auto images = std::make_shared<std::vector<engine::Image*>>();
    for (std::size_t i = 0; i < lands.size() && i < kTitles.size(); ++i) {
        const glm::vec2 at{340.0f + 300.0f * static_cast<float>(i), 430};
        // A saved index outside the row matches no button, so none is highlighted until one is
        // clicked.
        auto& b = button(w, fmt::format("Landscape{}", i + 1).c_str(), menu, at, {260, 90},
                         std::string(kTitles[i]), static_cast<int>(i) == chosen ? kChosen : kWood);
        images->push_back(b.gameObject().GetComponent<engine::Image>());
        b.onClick.AddListener([images, i] {
            SavedKeys::EnvironmentPref.Set(static_cast<int>(i));
            for (std::size_t k = 0; k < images->size(); ++k) {
                (*images)[k]->color = k == i ? kChosen : kWood;
            }
        });
    }

    // The stages, locked until the one before is completed.
    for (int stage = 1; stage <= 3; ++stage) {
        // Columns stand 300 apart: stages 1, 2 and 3 are at x = 340, 640 and 940, in line with the
        // landscapes above.
        const glm::vec2 at{340.0f + 300.0f * static_cast<float>(stage - 1), 260};
        const bool open = unlocked(stage);
        auto& b = button(w, fmt::format("Stage{}", stage).c_str(), menu, at, {260, 110},
                         open ? fmt::format("Stage {}", stage) : fmt::format("Stage {} (locked)", stage),
                         open ? kWood : kLocked);
        b.interactable = open;
        b.onClick.AddListener([stage, levels = lands.size()] {
            // The hub counts stages from 0, while the buttons count from 1.
            game::hub().currStage = stage - 1;
            const int land = SavedKeys::EnvironmentPref.Get(0);
            // Saved indexes start at 0 and scene names at 1: with three landscapes, 2 loads
            // Level3, while -1 or 3 falls back to Level1.
            const int level = land >= 0 && land < static_cast<int>(levels) ? land + 1 : 1;
            engine::Scenes::LoadScene(fmt::format("Level{}", level));
        });
    }
    label(w, "Hint", menu, {640, 120}, {1100, 60},
          "Shoot the wolves, bears and lions before they reach the herd. Never hit a tame animal.", 24,
          {0.9f, 0.9f, 0.8f, 1.0f});
}

} // namespace hg::content
