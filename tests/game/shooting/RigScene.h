#pragma once

#include "support/TestWorld.h"

#include <glm/vec3.hpp>

namespace hg::engine {
class GameObject;
}

namespace hg::kit {
class Gun;
class GunHandler;
} // namespace hg::kit

namespace hg::game {
class LevelManager2;
class MyCameraRotation;
class StartActionCamera;
} // namespace hg::game

namespace hg::test {

// The cameras of a level without the rest of it: the hunting ground's centre, wave 1's firing position, the
// helicopter rig as the level scenes build it with its first rifle, the aiming controls, the intro camera
// handing over to the rig, and a level flow that only answers which wave it is (it never starts a stage).
// The rifle starts put away and the rig and the intro start inactive, as between a wave start and the
// hand-over.
class RigScene : public ::testing::Test {
protected:
    static constexpr double kStep = 0.01;
    static constexpr glm::vec3 kHeliPos1{0.0f, 20.0f, -40.0f};

    RigScene();

    // Puts the rig at `at` and sets it flying to the firing position of `wave`, as the intro's hand-over
    // does.
    void StartFlight(int wave, const glm::vec3& at);
    // Frames until `line` is in the log, at most `maxFrames`; the number of frames run.
    int RunUntilLogged(const char* line, int maxFrames);
    bool HandedOver() const;

    TestWorld world{kStep};
    engine::GameObject* centre = nullptr;
    engine::GameObject* helipos1 = nullptr;
    engine::GameObject* heli = nullptr;
    game::MyCameraRotation* rig = nullptr;
    engine::GameObject* intro = nullptr;
    game::StartActionCamera* fly = nullptr;
    kit::GunHandler* handler = nullptr;
    kit::Gun* gun = nullptr;
    engine::GameObject* playerControl = nullptr;
    game::LevelManager2* flow = nullptr;
};

} // namespace hg::test
