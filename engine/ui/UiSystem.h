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

// Hands the pointer to the retained UI at the input step, right after the input has been applied: the
// frame's pointer steps are replayed in order against the active canvases, topmost first, so a click queued
// for a frame has fired its button before that frame's Update. Only the primary pointer (the mouse or the
// first finger) works the UI.
class UiSystem final : public Service {
public:
    explicit UiSystem(World& world);

    // Active, enabled canvases, back to front (sortingOrder, then the order the objects were made).
    std::vector<Canvas*> canvases() const;
    // The topmost element under a screen point: an active object with a RectTransform that holds the point
    // and carries an enabled raycast-target graphic or an enabled control. nullptr when the point is on no
    // UI.
    GameObject* raycast(glm::vec2 screen) const;
    // The enabled control on the element under the point or the nearest above it.
    Selectable* selectableAt(glm::vec2 screen) const;
    // The pointer is over an element now.
    bool isPointerOverUi() const;
    // A press that went down on an element is still held: the world behind the UI should leave the drag
    // alone (the look control, collider drags).
    bool pointerCaptured() const { return captured_; }
    // The control holding the current press, if any.
    Selectable* pressed() const { return pressed_.get(); }

    ServicePlace place() const override;
    void frameStart() override;
    void sceneUnloaded() override;

private:
    static Selectable* controlOf(GameObject* g);
    void release();

    World& world_;
    InputSystem& input_;
    Ref<Selectable> pressed_;
    bool captured_ = false;
};

} // namespace hg::engine
