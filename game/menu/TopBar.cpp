#include "game/menu/TopBar.h"

#include "game/core/GameController.h"

namespace hg::game {

void TopBar::Awake() {
    hub().ref_TopBar = *this;
}

} // namespace hg::game
