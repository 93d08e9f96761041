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

void UiSystem::release() {
    if (auto* s = pressed_.get()) {
        s->pressed_ = false;
        s->pointerInside_ = false;
    }
    pressed_.reset();
    captured_ = false;
}

void UiSystem::frameStart() {
    // A control switched off mid-press lets go of it.
    if (pressed_.wasSet() && !(pressed_.get() && pressed_->isActiveAndEnabled())) {
        pressed_.reset();
    }
    for (const auto& e : input_.pointerEvents()) {
        if (e.button != 0) {
            continue;
        }
        Selectable* held = pressed_.get();
        switch (e.type) {
        case PointerEvent::Type::Down: {
            release();
            GameObject* hit = raycast(e.position);
            captured_ = hit != nullptr;
            Selectable* s = controlOf(hit);
            if (s && s->interactable) {
                pressed_ = Ref<Selectable>(s);
                s->pressed_ = true;
                s->pointerInside_ = true;
                world_.guard(s, "pointerDown", [&] { s->pointerDown(e.position); });
            }
            break;
        }
        case PointerEvent::Type::Move:
            if (held) {
                held->pointerInside_ = selectableAt(e.position) == held;
                world_.guard(held, "pointerDrag", [&] { held->pointerDrag(e.position); });
            }
            break;
        case PointerEvent::Type::Up:
            if (held) {
                const bool over = selectableAt(e.position) == held;
                release();
                world_.guard(held, "pointerUp", [&] { held->pointerUp(e.position, over); });
            }
            captured_ = false;
            break;
        }
    }
}

void UiSystem::sceneUnloaded() {
    release();
}

} // namespace hg::engine

namespace hg::engine {

ServicePlace UiSystem::place() const {
    return ServicePlace::Ui;
}

} // namespace hg::engine
