#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hg::kit {
class GunHandler;
}

namespace hg::game {

class LevelManager2;

// The helicopter camera rig. After the wave intro it takes the player to the current wave's firing position
// and then gives back the rifle and the controls. The flight is not in yet: it arrives on its first frame.
class MyCameraRotation final : public engine::Component {
public:
    // Holds the rifle that is handed back on arrival.
    engine::Ref<kit::GunHandler> gunHanddle;
    // True: at the firing position; false: on the way there (set by the intro camera when it hands over).
    bool positionAcheived = true;
    // Gives the current wave; taken from the hub before the first frame.
    engine::Ref<LevelManager2> ref_LevelManager2;

    void Start() override;
    void Update() override;

private:
    // At firing position 1..4: say so, and give the player the rifle and the controls.
    void Arrive(int position);
};

} // namespace hg::game
