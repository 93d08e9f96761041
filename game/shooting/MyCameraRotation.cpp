#include "game/shooting/MyCameraRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameController.h"
#include "game/level/GameManagerScript.h"
#include "game/level/LevelManager2.h"
#include "game/shooting/RigMotion.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <glm/geometric.hpp>

namespace hg::game {

namespace {

// Coordinates are compared as whole numbers cut toward zero: the window around the centre's line is a unit
// wide on each side of zero, one unit wide elsewhere.
int whole(float v) {
    return static_cast<int>(v);
}

} // namespace

glm::vec3 MyCameraRotation::RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                                   const glm::quat& angle) {
    return rotation::aroundPivot(point, pivot, angle);
}

void MyCameraRotation::Awake() {
    positionMoveSpeed = 8.0f;
    positionAcheived = true;
}

void MyCameraRotation::Start() {
    ref_LevelManager2 = hub().ref_LevelManager2;
}

void MyCameraRotation::Update() {
    engine::Transform& self = transform();
    if (positionAcheived) {
        const glm::vec3 centre = target->transform().position();
        self.LookAt(centre);
        Yaw(centre, -(rotationSpeed * engine::Time::deltaTime()));
        return;
    }
    const int wave = CurrentWave();
    switch (wave) {
    case 1:
        FlyStraight();
        break;
    case 2:
    case 3:
    case 4:
        FlyAround(wave);
        break;
    case 5:
    case 6:
        FlyAround(1);
        break;
    default:
        // No firing position: the rig stays where it is.
        break;
    }
}

void MyCameraRotation::FlyStraight() {
    engine::Transform& self = transform();
    self.LookAt(target->transform().position());
    const glm::vec3 goal = helipos1->transform().position();
    if (glm::distance(self.position(), goal) <= 1.0f) {
        Arrive(1);
        return;
    }
    self.SetPosition(MoveTowards(self.position(), goal, positionMoveSpeed * engine::Time::deltaTime()));
}

void MyCameraRotation::FlyAround(int position) {
    engine::Transform& self = transform();
    const glm::vec3 c = target->transform().position();
    self.LookAt(c);
    const glm::vec3 p = self.position();
    bool arrived = false;
    bool positive = false;
    // Each point sits on one side of the centre; the sign turns the rig the shorter way round to it.
    switch (position) {
    case 2: // +x side
        arrived = whole(p.z) == whole(c.z) && p.x > c.x;
        positive = p.z > c.z;
        break;
    case 3: // +z side
        arrived = whole(p.x) == whole(c.x) && p.z > c.z;
        positive = p.x < c.x;
        break;
    case 4: // -x side
        arrived = whole(p.z) == whole(c.z) && p.x < c.x;
        positive = p.z < c.z;
        break;
    default: // 1: -z side
        arrived = whole(p.x) == whole(c.x) && p.z < c.z;
        positive = p.x > c.x;
        break;
    }
    if (arrived) {
        Arrive(position);
        return;
    }
    const float s = positionMoveSpeed * engine::Time::deltaTime();
    Yaw(c, positive ? s : -s);
}

void MyCameraRotation::Yaw(const glm::vec3& centre, float degrees) {
    rotation::circle(transform(), centre, degrees);
}

int MyCameraRotation::CurrentWave() {
    if (LevelManager2* level = ref_LevelManager2.get()) {
        return level->currWave;
    }
    // A classic level has no LevelManager2: its own director gives the wave.
    GameManagerScript* director = GameManagerScript::InScene();
    if (!noLevelLogged) {
        noLevelLogged = true;
        engine::Debug::Logf("MyCameraRotation on '{}': no LevelManager2, {}", gameObject().name,
                            director ? "flying to the GameManagerScript's wave"
                                     : "and no director: staying put");
    }
    return director ? director->currWave : 0;
}

void MyCameraRotation::Arrive(int position) {
    engine::Debug::Logf("position{} acheived", position);
    positionAcheived = true;
    gunHanddle->currentGun->setActive(true);
    if (LevelManager2* level = hub().ref_LevelManager2.get()) {
        level->playerControl->SetActive(true);
    } else if (!noLevelLogged) {
        // The classic director never hides the player's controls; there is nothing to show.
        noLevelLogged = true;
        engine::Debug::Logf("MyCameraRotation on '{}': no LevelManager2 to give the controls back",
                            gameObject().name);
    }
}

} // namespace hg::game
