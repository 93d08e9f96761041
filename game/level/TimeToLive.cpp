#include "game/level/TimeToLive.h"

#include "engine/core/GameObject.h"

namespace hg::game {

void TimeToLive::OnEnable() {
    // A deactivation ends the routine, so each activation counts from zero.
    StartRoutine(HideLater());
}

engine::Routine TimeToLive::HideLater() {
    co_await engine::WaitForSeconds{disableAfter};
    gameObject().SetActive(false);
}

} // namespace hg::game
