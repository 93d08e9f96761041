/*
 * Turns the frame's pointer events into presses on UI controls. FrameStart replays them in order:
 * a down raycasts the canvases, climbs from the hit object to its control and records a Press;
 * later moves and the up find that record by pointer id and go to its control, wherever the
 * pointer is. The list of presses also answers queries such as PointerCaptured and Pressed. A
 * released press stays in it, marked lifted, until the next FrameStart.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace hg::engine {

UiSystem::UiSystem(World& world) : world_(world), input_(world.service<InputSystem>()) {}

std::vector<Canvas*> UiSystem::Canvases() const {
    auto out = world_.FindObjectsOfType<Canvas>();
    // A stable sort keeps canvases of equal sortingOrder in the order the search returned them.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

namespace {
// One live, enabled component is enough: a graphic that is a raycast target, or a control, even
// one without a graphic. `interactable` plays no part here, so a control that is switched off that
// way still blocks what lies below it.
bool catchesPointer(const GameObject& g) {
    for (const auto& c : g.Components()) {
        if (!c->Alive() || !c->enabled()) {
            continue;
        }
        if (auto* gr = dynamic_cast<const Graphic*>(c.get()); gr && gr->raycastTarget) {
            return true;
        }
        if (dynamic_cast<const Selectable*>(c.get())) {
            return true;
        }
    }
    return false;
}
} // namespace

GameObject* UiSystem::raycast(glm::vec2 screen) const {
    auto all = Canvases();
    // Canvases come back to front, so they are walked in reverse; the first one with a hit wins,
    // whatever lies on those behind.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* top = nullptr;
        (*it)->ForEachObject([&](GameObject& g) {
            auto* rt = g.GetComponent<RectTransform>();
            if (rt && catchesPointer(g) && rt->ContainsScreenPoint(screen)) {
                top = &g; // later in drawing order lies on top
            }
        });
        if (top) {
            return top;
        }
    }
    return nullptr;
}

Selectable* UiSystem::ControlOf(GameObject* g) {
    // Starts at the hit object itself, so a label inside a button finds the button. Disabled
    // controls are passed over and the climb goes on.
    for (Transform* t = g ? &g->transform() : nullptr; t; t = t->Parent()) {
        for (auto* s : t->gameObject().GetComponents<Selectable>()) {
            if (s->enabled()) {
                return s;
            }
        }
    }
    return nullptr;
}

Selectable* UiSystem::SelectableAt(glm::vec2 screen) const {
    return ControlOf(raycast(screen));
}

bool UiSystem::IsPointerOverUi() const {
    return raycast(input_.MousePosition()) != nullptr;
}

void UiSystem::LetGo(Press& p) {
    if (auto* s = p.control.get()) {
        s->pressed_ = false;
        s->pointerInside_ = false;
    }
    p.control.Reset();
}

UiSystem::Press* UiSystem::PressOf(int pointer) {
    for (auto& p : presses_) {
        // A pointer can go up and down again within one frame, leaving a lifted press beside its
        // new one; only the one still held may match.
        if (p.pointer == pointer && !p.lifted) {
            return &p;
        }
    }
    return nullptr;
}

const UiSystem::Press* UiSystem::PrimaryPress() const {
    for (const auto& p : presses_) {
        if (p.primary && !p.lifted) {
            return &p;
        }
    }
    return nullptr;
}

bool UiSystem::HeldByAnother(const Selectable& s) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return !p.lifted && p.control.get() == &s; });
}

bool UiSystem::PointerCaptured() const {
    const Press* p = PrimaryPress();
    return p && p->captured;
}

bool UiSystem::CapturesPointer(int pointerId) const {
    // Lifted presses count here, unlike in PrimaryPress, so the answer stays true through the
    // frame of the release.
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return p.pointer == pointerId && p.captured; });
}

Selectable* UiSystem::Pressed() const {
    const Press* p = PrimaryPress();
    return p ? p->control.get() : nullptr;
}

void UiSystem::FrameStart() {
    // Presses lifted in the last frame have been visible to that frame's queries and can go now.
    std::erase_if(presses_, [](const Press& p) { return p.lifted; });
    // A control switched off mid-press lets go of it; the press stays the UI's until released.
    for (auto& p : presses_) {
        // WasSet tells a control that has since gone from a press that never had one. `captured`
        // is left alone.
        if (p.control.WasSet() && !(p.control.get() && p.control->IsActiveAndEnabled())) {
            p.control.Reset();
        }
    }
    for (const auto& e : input_.PointerEvents()) {
        if (e.button != 0) {
            continue;
        }
        switch (e.type) {
        case PointerEvent::Type::Down: {
            // A second down without an up between them ends the old press first, without a
            // PointerUp, so that PressOf finds only the new one.
            if (Press* old = PressOf(e.pointerId)) {
                LetGo(*old);
                old->lifted = true;
            }
            GameObject* hit = raycast(e.position);
            Press press;
            press.pointer = e.pointerId;
            press.primary = e.primary;
            // Set for whatever element was hit, even when no control takes the press.
            press.captured = hit != nullptr;
            Selectable* s = ControlOf(hit);
            // A control already held by another finger stays with that finger.
            if (s && s->interactable && !HeldByAnother(*s)) {
                press.control = Ref<Selectable>(s);
                s->pressed_ = true;
                s->pointerInside_ = true;
            }
            // Recorded before PointerDown runs, so a handler that asks Pressed() already gets this
            // press.
            presses_.push_back(press);
            if (s && press.control.get() == s) {
                world_.Guard(s, "pointerDown", [&] { s->PointerDown(e.position); });
            }
            break;
        }
        case PointerEvent::Type::Move:
            if (Press* p = PressOf(e.pointerId)) {
                if (Selectable* held = p->control.get()) {
                    // Updated before the drag call, so IsPressed() is right inside the handler.
                    held->pointerInside_ = SelectableAt(e.position) == held;
                    world_.Guard(held, "pointerDrag", [&] { held->PointerDrag(e.position); });
                }
            }
            break;
        case PointerEvent::Type::Up:
            if (Press* p = PressOf(e.pointerId)) {
                // Fetched before LetGo, which resets the reference; by the time PointerUp runs the
                // control no longer counts as held, and `over` tells it whether the release was on
                // it.
                Selectable* held = p->control.get();
                const bool over = held && SelectableAt(e.position) == held;
                LetGo(*p);
                p->lifted = true;
                if (held) {
                    world_.Guard(held, "pointerUp", [&] { held->PointerUp(e.position, over); });
                }
            }
            break;
        }
    }
}

void UiSystem::SceneUnloaded() {
    // Controls that outlive the scene get their flags cleared too, but no PointerUp, so an unload
    // doesn't count as a click.
    for (auto& p : presses_) {
        LetGo(p);
    }
    presses_.clear();
}

} // namespace hg::engine

namespace hg::engine {

ServicePlace UiSystem::place() const {
    return ServicePlace::Ui;
}

} // namespace hg::engine
