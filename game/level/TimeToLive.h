#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hg::game {

// Hides its object a fixed time after each activation, so a reused object (a hint, a flash) hides itself
// again every time it is shown.
class TimeToLive final : public engine::Component {
public:
    // Seconds of scaled game time.
    float disableAfter = 2.5f;

    void OnEnable() override;

private:
    engine::Routine HideLater();
};

} // namespace hg::game
