/*
 * Finds the first active model in the list each frame and makes each arrow usable only if the list
 * goes on in its direction.
 */
#include "game/menu/ListArrows.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace hg::game {

namespace {

// A disabled arrow greys its face itself; its icon, a separate image, fades with it.
void setUsable(const engine::Ref<engine::Button>& arrow, bool usable) {
    engine::Button* b = arrow.get();
    // Returning when nothing changes spares the walk through the children on most frames.
    if (!b || b->interactable == usable) {
        return;
    }
    b->interactable = usable;
    for (engine::Image* img : b->gameObject().GetComponentsInChildren<engine::Image>(true)) {
        if (&img->gameObject() != &b->gameObject()) {
            img->color.a = usable ? 1.0f : 0.3f;
        }
    }
}

} // namespace

int ListArrows::ShownIndex() const {
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (const engine::GameObject* m = models[i].get(); m && m->activeSelf()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ListArrows::LateUpdate() {
    const int shown = ShownIndex();
    // With no model on show there is no position to judge by, so the arrows keep their last state.
    if (shown < 0) {
        return;
    }
    setUsable(left, shown > 0);
    // With three models, index 2 fails 2 < 2, so the right arrow is disabled.
    setUsable(right, shown < static_cast<int>(models.size()) - 1);
}

} // namespace hg::game
