/*
 * Forwards the component's enable and disable callbacks to scene-bound events.
 */
#include "game/level/EnableDisable.h"

namespace hg::game {

void EnableDisable::OnEnable() {
    onEnable.Invoke();
}

void EnableDisable::OnDisable() {
    onDisable.Invoke();
}

} // namespace hg::game
