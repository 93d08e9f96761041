#include "engine/ui/UiSystem.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace hg::engine {

UiSystem::UiSystem(World& world) : world_(world), input_(world.service<InputSystem>()) {}

std::vector<Canvas*> UiSystem::canvases() const {
    auto out = world_.FindObjectsOfType<Canvas>();
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

namespace {
bool catchesPointer(const GameObject& g) {
    for (const auto& c : g.components()) {
        if (!c->alive() || !c->enabled()) {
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
    auto all = canvases();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* top = nullptr;
        (*it)->forEachObject([&](GameObject& g) {
            auto* rt = g.GetComponent<RectTransform>();
            if (rt && catchesPointer(g) && rt->containsScreenPoint(screen)) {
                top = &g; // later in drawing order lies on top
            }
        });
        if (top) {
            return top;
        }
    }
    return nullptr;
}

Selectable* UiSystem::controlOf(GameObject* g) {
    for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent()) {
        for (auto* s : t->gameObject().GetComponents<Selectable>()) {
            if (s->enabled()) {
                return s;
            }
        }
    }
    return nullptr;
}

Selectable* UiSystem::selectableAt(glm::vec2 screen) const {
    return controlOf(raycast(screen));
}

bool UiSystem::isPointerOverUi() const {
    return raycast(input_.mousePosition()) != nullptr;
}

void UiSystem::letGo(Press& p) {
    if (auto* s = p.control.get()) {
        s->pressed_ = false;
        s->pointerInside_ = false;
    }
    p.control.reset();
}

UiSystem::Press* UiSystem::pressOf(int pointer) {
    for (auto& p : presses_) {
        if (p.pointer == pointer && !p.lifted) {
            return &p;
        }
    }
    return nullptr;
}

const UiSystem::Press* UiSystem::primaryPress() const {
    for (const auto& p : presses_) {
        if (p.primary && !p.lifted) {
            return &p;
        }
    }
    return nullptr;
}

bool UiSystem::heldByAnother(const Selectable& s) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return !p.lifted && p.control.get() == &s; });
}

bool UiSystem::pointerCaptured() const {
    const Press* p = primaryPress();
    return p && p->captured;
}

bool UiSystem::capturesPointer(int pointerId) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& p) { return p.pointer == pointerId && p.captured; });
}

Selectable* UiSystem::pressed() const {
    const Press* p = primaryPress();
    return p ? p->control.get() : nullptr;
}

void UiSystem::frameStart() {
    std::erase_if(presses_, [](const Press& p) { return p.lifted; });
    // A control switched off mid-press lets go of it; the press stays the UI's until released.
    for (auto& p : presses_) {
        if (p.control.wasSet() && !(p.control.get() && p.control->isActiveAndEnabled())) {
            p.control.reset();
        }
    }
    for (const auto& e : input_.pointerEvents()) {
        if (e.button != 0) {
            continue;
        }
        switch (e.type) {
        case PointerEvent::Type::Down: {
            if (Press* old = pressOf(e.pointerId)) {
                letGo(*old);
                old->lifted = true;
            }
            GameObject* hit = raycast(e.position);
            Press press;
            press.pointer = e.pointerId;
            press.primary = e.primary;
            press.captured = hit != nullptr;
            Selectable* s = controlOf(hit);
            // A control already held by another finger stays with that finger.
            if (s && s->interactable && !heldByAnother(*s)) {
                press.control = Ref<Selectable>(s);
                s->pressed_ = true;
                s->pointerInside_ = true;
            }
            presses_.push_back(press);
            if (s && press.control.get() == s) {
                world_.guard(s, "pointerDown", [&] { s->pointerDown(e.position); });
            }
            break;
        }
        case PointerEvent::Type::Move:
            if (Press* p = pressOf(e.pointerId)) {
                if (Selectable* held = p->control.get()) {
                    held->pointerInside_ = selectableAt(e.position) == held;
                    world_.guard(held, "pointerDrag", [&] { held->pointerDrag(e.position); });
                }
            }
            break;
        case PointerEvent::Type::Up:
            if (Press* p = pressOf(e.pointerId)) {
                Selectable* held = p->control.get();
                const bool over = held && selectableAt(e.position) == held;
                letGo(*p);
                p->lifted = true;
                if (held) {
                    world_.guard(held, "pointerUp", [&] { held->pointerUp(e.position, over); });
                }
            }
            break;
        }
    }
}

void UiSystem::sceneUnloaded() {
    for (auto& p : presses_) {
        letGo(p);
    }
    presses_.clear();
}

} // namespace hg::engine

namespace hg::engine {

ServicePlace UiSystem::place() const {
    return ServicePlace::Ui;
}

} // namespace hg::engine
