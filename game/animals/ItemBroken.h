#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <list>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// On the chain a cage hangs from: shot, the chain lets go, chain and cage fall under physics, the cage's fall
// is heard two seconds later and a second after that the cage opens (the tween on its second child plays).
class ItemBroken final : public engine::Component {
public:
    // Invoked once the release is under way; the scene decides what it means for the animal inside.
    engine::Event<> chainFall;
    // Carries the chain's swinging tween, stopped for good by the release.
    engine::Ref<engine::GameObject> chainParent;
    // Has a rigid body; its second child (index 1) carries the opening tween.
    engine::Ref<engine::GameObject> cage;

    void OnEnable() override;
    void OnDisable() override;

    // No guard: a second hit repeats the release and opens the cage a second time.
    void FallCage();

    HG_METHODS()

private:
    // One release's way to the open cage. Kept outside the routine so that a deactivation of the chain (the
    // level's pause hides the wave) does not lose it: it goes on from where it was when the chain is shown
    // again.
    struct Opening {
        bool soundPlayed = false;
        double due = 0; // game time of the next mark
        float left = 0; // seconds to it, taken when the chain went inactive
        engine::RoutineHandle routine;
    };

    engine::Routine OpenCage(Opening& opening);
    void GetColliderOfAllChildren(engine::GameObject& currentChildern);
    void StartOpening(Opening& opening, float toNextMark);
    void OpenTheDoor();

    std::list<Opening> openings;
};

} // namespace hg::game
