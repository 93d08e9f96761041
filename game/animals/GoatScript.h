#pragma once

#include "game/animals/Wanderer.h"

namespace hg::game {

// A goat outside any level: it walks to one destination and waits there, idle (a WolfScript sets its isHit
// flag). Walks at 1.5, runs at 3 after 8 seconds, arrives within 1 of its destination.
class GoatScript final : public Wanderer {
public:
    GoatScript() : Wanderer(wanderer::Goat) {}

protected:
    void Arrive(engine::GameObject& destination) override;
};

} // namespace hg::game
