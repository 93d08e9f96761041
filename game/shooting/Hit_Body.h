#pragma once

#include "engine/core/Event.h"
#include "game/shooting/HitZone.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace hg::game {

// The body zone. Besides a body part it can be a cage's chain (tagged CustomTag: the shot breaks it and
// releases the cage) or a civilian (tagged vehicleTag: the scene's civilianDeathevent decides what follows).
// Tagged "Head", every hit on it counts a head shot: a regular bullet's and, through its custom-hit variant,
// the last bullet's.
class Hit_Body final : public HitZone {
public:
    // The tag of a head zone.
    static constexpr std::string_view kHeadTag = "Head";

    // Tag of the cage-chain zones.
    std::string CustomTag;
    // Tag of the civilian zones.
    std::string vehicleTag;
    engine::Event<> civilianDeathevent;

    void OnHit(const engine::RaycastHit& hit, kit::BallisticBullet& bullet) override;
    // The custom hit, counting a head shot first when this zone is tagged "Head". Reached from the scene's
    // event lists only.
    void ShowHitParticle(const engine::RaycastHit& hit, const glm::vec3& bulletForward);

private:
    void BreakChain();
    // One more head shot for the level, when this zone is tagged "Head"; without a level, said in the log
    // when asked.
    void CountHeadShot(bool sayMissing);
};

} // namespace hg::game
