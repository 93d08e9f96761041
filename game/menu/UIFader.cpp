#include "game/menu/UIFader.h"

#include "game/core/GameController.h"

namespace hg::game {

void UIFader::Awake() {
    hub().ref_UIFader = *this;
}

} // namespace hg::game
