/*
 * Clears a control's press flags when it is disabled, and looks up the RectTransform on its own
 * object.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace hg::engine {

void Selectable::OnDisable() {
    pressed_ = false;
    pointerInside_ = false;
}

RectTransform* Selectable::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

} // namespace hg::engine
