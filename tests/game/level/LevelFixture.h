#pragma once

#include "engine/core/Ref.h"
#include "support/TestWorld.h"

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <string_view>

namespace hg::engine {
class AudioSource;
class Camera;
class GameObject;
class Text;
} // namespace hg::engine

namespace hg::kit {
class Gun;
class GunHandler;
} // namespace hg::kit

namespace hg::game {
class GameController;
class LevelManager2;
class MyCameraRotation;
class StartActionCamera;
class TargetDetector;
} // namespace hg::game

namespace hg::test {

// The objects of one build of the fixture level; rewritten every time a level scene is built.
struct LevelObjects {
    game::LevelManager2* flow = nullptr;
    std::array<engine::GameObject*, 3> stages{};
    // Handles: a wave that the flow destroyed reads as not alive instead of dangling.
    std::array<std::array<engine::Ref<engine::GameObject>, 6>, 3> waves{};
    engine::GameObject* heliPlayer = nullptr;
    game::MyCameraRotation* rig = nullptr;
    game::StartActionCamera* intro = nullptr;
    kit::GunHandler* handler = nullptr;
    kit::Gun* gun = nullptr;
    game::TargetDetector* detector = nullptr;
    engine::Camera* viewCamera = nullptr;
    engine::GameObject* playerControl = nullptr;
    engine::GameObject* gunCamera = nullptr;
    engine::GameObject* uiCam = nullptr;
    engine::GameObject* pauseScreen = nullptr;
    engine::GameObject* failScreen = nullptr;
    engine::GameObject* winScreen = nullptr;
    engine::Text* waveCounterTxt = nullptr;
    engine::Text* lvlFailtxt = nullptr;
    engine::Text* lvlCompleteTxt = nullptr;
    engine::AudioSource* music = nullptr;
};

// A level scene with everything the stage and wave flow reaches: the three stage roots with their eighteen
// wave objects (each holding a prey and its predators, named as the level design names them), the player's
// helicopter rig as the level scenes build it but with only the first rifle (its target detector's start-up
// bound to the flow's last-bullet switch), the intro camera, the screens, their texts and the sound.
//
// The build list is "MainMenu" (empty), "Level1", "Level2", "Level3"; the three levels are this same scene.
class LevelFixture : public ::testing::Test {
protected:
    // A step that divides the 0.06 s typing interval, so character times fall on frames.
    static constexpr double kStep = 0.01;
    static constexpr const char* kButtonClip = "click";
    static constexpr const char* kMusicClip = "theme";
    // Where the helicopter with the player's view waits and where wave 1 is shot from; the hunting ground's
    // centre is the origin.
    static constexpr glm::vec3 kHeliPosition{0.0f, 20.0f, -40.0f};

    LevelFixture();
    ~LevelFixture() override;

    game::GameController& Hub();
    // Sets the hub's stage (0-based, as the menu writes it), loads the level and runs its first frame.
    void StartLevel(int hubStage, std::string_view scene = "Level1");
    // Runs frames until `seconds` of scaled game time have passed.
    void run(double seconds);
    // A predator kill as the kill dispatch counts it.
    void kill();
    // Kills until the current wave is cleared.
    void clearWave();
    // Plays the current stage from its current wave through wave 6, each wave given its 3 s to start.
    void ClearStageFromHere();

    TestWorld world{kStep};
    LevelObjects lvl;
    int builds = 0;
};

} // namespace hg::test
