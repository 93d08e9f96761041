#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/ui/Selectable.h"

#include <glm/vec2.hpp>

#include <vector>

namespace hg::engine {

class Canvas;
class GameObject;
class InputSystem;
class World;

// Hands the pointers to the retained UI at the input step, right after the input has been applied: the
// frame's pointer steps are replayed in order against the active canvases, topmost first, so a click queued
// for a frame has fired its button before that frame's Update. Every pointer works the UI on its own: the
// mouse, and each finger (one finger may hold the fire button while another moves the zoom slider). A press
// belongs to what it went down on until it is released.
class UiSystem final : public Service {
public:
    explicit UiSystem(World& world);

    // Active, enabled canvases, back to front (sortingOrder, then the order the objects were made).
    std::vector<Canvas*> Canvases() const;
    // The topmost element under a screen point: an active object with a RectTransform that holds the point
    // and carries an enabled raycast-target graphic or an enabled control. nullptr when the point is on no
    // UI.
    GameObject* raycast(glm::vec2 screen) const;
    // The enabled control on the element under the point or the nearest above it.
    Selectable* SelectableAt(glm::vec2 screen) const;
    // The pointer is over an element now.
    bool IsPointerOverUi() const;
    // The primary pointer's press went down on an element and is still held: the world behind the UI should
    // leave that drag alone (the look control, collider drags).
    bool PointerCaptured() const;
    // Whether the press of this pointer (a finger id, or PointerEvent::kMousePointer) went down on an
    // element; still true in the frame it is released, so its last movement turns nothing either.
    bool CapturesPointer(int pointerId) const;
    // The control holding the primary pointer's press, if any.
    Selectable* Pressed() const;

    ServicePlace place() const override;
    void FrameStart() override;
    void SceneUnloaded() override;

private:
    struct Press {
        int pointer = 0;
        bool primary = true;
        bool captured = false;
        bool lifted = false; // released this frame; forgotten at the next
        Ref<Selectable> control;
    };
    static Selectable* ControlOf(GameObject* g);
    static void LetGo(Press& p);
    Press* PressOf(int pointer);
    const Press* PrimaryPress() const;
    bool HeldByAnother(const Selectable& s) const;

    World& world_;
    InputSystem& input_;
    std::vector<Press> presses_;
};

} // namespace hg::engine
