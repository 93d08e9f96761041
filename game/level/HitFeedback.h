#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string>

namespace hg::engine {
class GameObject;
class Text;
} // namespace hg::engine

namespace hg::kit {
class HitReceiver;
}

namespace hg::game {

// What the player sees when a shot lands: a marker at the reticle for a hit on an animal, and a short line
// confirming a kill ("Wolf down", "Head shot"). Both run on real time, so they show in the slow motion of
// the last bullet too. At most one per scene, reached through instance(), null when the scene has none.
class HitFeedback final : public engine::Component {
public:
    engine::Ref<engine::GameObject> hitMarker;
    engine::Ref<engine::Text> killText;
    // Real seconds each stays up.
    float markerSeconds = 0.35f;
    float killSeconds = 1.8f;

    static HitFeedback* instance();

    void Awake() override;
    void OnDestroy() override;

    void ShowHitMarker();
    void ShowKill(std::string text);

    // A shot landed on an animal's body part: the marker, when the scene has feedback.
    static void ConfirmHit();
    // A predator or an armed enemy died of a shot on `zone`: "Head shot" for a head zone, else "<animal>
    // down" or "Enemy down". Nothing for a zone of anything else.
    static void ConfirmKill(const kit::HitReceiver& zone);
    // The confirmation line for a kill through `zone`; empty when the zone is neither a predator's nor an
    // enemy's.
    static std::string KillLine(const kit::HitReceiver& zone);

private:
    engine::Routine HideMarker();
    engine::Routine HideKill();
};

} // namespace hg::game
