#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace hg::engine {

class RectTransform;

// A control the pointer can press: button, slider, scrollbar. A press lands on the control at or above the
// topmost element under the pointer; the control then follows the pointer until it is released, wherever it
// goes. A control that is not interactable still takes the press, so nothing below it reacts.
class Selectable : public Component {
public:
    bool interactable = true;

    // Held down by the pointer, which is still over it.
    bool IsPressed() const { return pressed_ && pointerInside_; }
    // Held down by the pointer, wherever the pointer is now.
    bool IsHeld() const { return pressed_; }

protected:
    friend class UiSystem;
    // Screen pixels, y up.
    virtual void PointerDown(glm::vec2 /*screen*/) {}
    virtual void PointerDrag(glm::vec2 /*screen*/) {}
    virtual void PointerUp(glm::vec2 /*screen*/, bool /*overThis*/) {}

    void OnDisable() override;
    RectTransform* rectTransform() const;

    bool pressed_ = false;
    bool pointerInside_ = false;
};

} // namespace hg::engine
