/*
 * Switches the goat to its idle clip once it arrives.
 */
#include "game/animals/GoatScript.h"

namespace hg::game {

void GoatScript::Arrive(engine::GameObject&) {
    show(idleAnim);
}

} // namespace hg::game
