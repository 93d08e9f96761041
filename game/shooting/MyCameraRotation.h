#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace hg::engine {
class GameObject;
}

namespace hg::kit {
class GunHandler;
}

namespace hg::game {

class LevelManager2;

// The helicopter camera rig. While the player is in control it circles the hunting ground's centre, looking
// at it; after the wave intro it flies to the current wave's firing position (one of four points around the
// centre) and only then gives back the rifle and the controls.
class MyCameraRotation final : public engine::Component {
public:
    // The centre it circles and looks at.
    engine::Ref<engine::GameObject> target;
    // Firing position of wave 1, reached in a straight line.
    engine::Ref<engine::GameObject> helipos1;
    // Degrees per second while circling.
    float rotationSpeed = 5.0f;
    // Holds the rifle that is handed back on arrival.
    engine::Ref<kit::GunHandler> gunHanddle;
    // True: at the firing position; false: on the way there (set by the intro camera when it hands over).
    bool positionAcheived = true;
    // Units per second toward helipos1, degrees per second around the centre.
    float positionMoveSpeed = 8.0f;
    // Gives the current wave; taken from the hub before the first frame.
    engine::Ref<LevelManager2> ref_LevelManager2;

    void Awake() override;
    void Start() override;
    void Update() override;

    // `point` turned by `angle` about `pivot`.
    static glm::vec3 RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                            const glm::quat& angle);

private:
    // Wave 1: straight toward helipos1.
    void FlyStraight();
    // Waves 2 to 6: around the centre, the shorter way, to firing position `position` (1..4).
    void FlyAround(int position);
    // At firing position 1..4: say so, and give the player the rifle and the controls.
    void Arrive(int position);
    // Turns the rig's position about the centre's vertical line by `degrees`.
    void Yaw(const glm::vec3& centre, float degrees);
    // The level flow's current wave; in a classic level, its director's.
    int CurrentWave();

    bool noLevelLogged = false;
};

} // namespace hg::game
