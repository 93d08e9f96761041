#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/GuiDrawCommand.h"
#include "engine/ui/Rect.h"
#include "support/TestWorld.h"

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::kit {
class Gun;
class GunHandler;
} // namespace hg::kit

namespace hg::game {
class GameController;
class GameManagerScript;
class MyCameraRotation;
class StartActionCamera;
} // namespace hg::game

namespace hg::test {

// The objects of one build of the fixture level.
struct DirectorObjects {
    game::GameManagerScript* director = nullptr;
    std::array<engine::GameObject*, 3> stages{};
    std::array<std::array<engine::Ref<engine::GameObject>, 6>, 3> waves{};
    engine::GameObject* heliPlayer = nullptr;
    game::MyCameraRotation* rig = nullptr;
    game::StartActionCamera* intro = nullptr;
    kit::GunHandler* handler = nullptr;
    kit::Gun* gun = nullptr;
};

// A level directed by GameManagerScript, with what it reaches: the stage roots and the eighteen waves (each
// holding its intro target and a goat), the helicopter rig with its first rifle, the intro fly-over (bound to
// end the view mode on its hand-over, as the classic levels bind it) and a small skin with every named style.
// The screen is 1280x720 unless a test sets another size before the level loads.
//
// Build list: 0 "Menu" (empty), 1 "Level1", 2 "Level2", 3 "Level1" again, so that a reload by name and a
// reload by build index of the scene at index 3 lead to different indexes. A persistent "StageManager"
// object stands for the menus' stage browser.
class DirectorFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 0.01;
    static constexpr glm::vec3 kHeliPosition{0.0f, 20.0f, -40.0f};

    DirectorFixture();
    ~DirectorFixture() override;

    game::GameController& Hub();
    // Sets the hub's stage (0-based), loads the level and runs its first frame.
    void StartLevel(int hubStage, int buildIndex = 1);
    void run(double seconds);
    // Runs until the wave's intro has handed over (or 5 s passed).
    void UntilPlay();
    // Kills the current wave's quota and waits for the next wave to start (5 s) and hand over.
    void clearWave();

    // What the director drew in the last GUI pass.
    const std::vector<engine::GuiDrawCommand>& Drawn();
    const engine::GuiDrawCommand* DrawnWithStyle(std::string_view style);
    // Clicks the middle of `r` (GUI pixels, y down), runs the two frames of the click and the next, which
    // draws what the click led to.
    void click(const engine::Rect& r);
    void PressBack();

    TestWorld world{kStep};
    // The intro's time at its target; with none it is back a few frames after it set out.
    float introSeconds = 0.0f;
    DirectorObjects lvl;
    engine::GameObject* stageManager = nullptr;
};

} // namespace hg::test
