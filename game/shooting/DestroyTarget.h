#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace hg::kit {
class ActionPreset;
class HitReceiver;
} // namespace hg::kit

namespace hg::game {

// The kill dispatch of a landed regular shot. Sits beside the bullet's action preset and becomes the preset's
// target-hit reaction: the target's tag, compared exactly, picks the animal's hit operation. A predator is
// killed and counted toward the wave; a tame animal is killed and fails the level.
class DestroyTarget final : public engine::Component {
public:
    static constexpr std::string_view kWrongTarget = "You killed the wrong target";

    // The preset whose target-hit step leads here; the one on this object when unset.
    engine::Ref<kit::ActionPreset> actionPreset;

    void Awake() override;
    void Start() override;

    // The dispatch itself, for the target's scene object (for a head zone, its animal's); a tag outside the
    // table does nothing.
    static void Dispatch(kit::HitReceiver& target);
    // Makes `preset`'s target-hit step run the dispatch.
    static void Bind(kit::ActionPreset& preset);

private:
    void BindPreset(bool sayMissing);

    bool bound = false;
};

} // namespace hg::game
