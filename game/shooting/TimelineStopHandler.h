#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hg::engine {
class TimelinePlayer;
}

namespace hg::game {

// The end of the last bullet's timeline: delivers the bullet's hit and puts the bullet away. Sits beside the
// AR_BulletController.
class TimelineStopHandler final : public engine::Component {
public:
    engine::Ref<engine::TimelinePlayer> director;

    void OnEnable() override;
    void OnDisable() override;

    void OnTimelineStopped(engine::TimelinePlayer& timeline);
};

} // namespace hg::game
