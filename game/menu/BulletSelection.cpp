/*
 * Builds the screen's method table once, on first use, and closes the screen by deactivating its
 * object.
 */
#include "game/menu/BulletSelection.h"

#include "engine/core/GameObject.h"

namespace hg::game {

const engine::MethodTable& BulletSelection::methods() {
    static const engine::MethodTable t = MethodsOf<BulletSelection>();
    return t;
}

void BulletSelection::NextBtnPressed() {
    gameObject().SetActive(false);
}

} // namespace hg::game
