#pragma once

#include "game/animals/Wanderer.h"

namespace hg::game {

// A wolf outside any level hunting one GoatScript goat (its position1): it walks at 2 and runs at 5 after 7.5
// seconds, and from `posDistance` (5) off attacks and kills it. It dies only when something sets its isHit
// flag; its model is removed three seconds later. Its idleAnim has no part in the hunt.
class WolfScript final : public Wanderer {
public:
    engine::AnimationClipRef attackAnim;

    WolfScript() : Wanderer(wanderer::Wolf) {}

protected:
    void Arrive(engine::GameObject& goat) override;
    void Dead() override;

private:
    bool removalRequested = false;
};

} // namespace hg::game
