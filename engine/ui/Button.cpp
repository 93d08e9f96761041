/*
 * Fires onClick when the pointer is released over the button while it is interactable.
 */
#include "engine/ui/Button.h"

namespace hg::engine {

void Button::PointerUp(glm::vec2 /*screen*/, bool overThis) {
    if (overThis && interactable) {
        onClick.Invoke();
    }
}

} // namespace hg::engine
