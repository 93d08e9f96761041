#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hg::engine {

class World;

namespace detail {
// Whether class T overrides the hook: naming it in T finds the engine's own empty one otherwise. A hook the
// class makes private or overloads cannot be named from here and counts as overridden.
template <class T> constexpr ComponentHooks hooksOf() {
    ComponentHooks h = 0;
    auto mark = [&h](ComponentHook hook, bool overridden) {
        if (overridden) {
            h |= hookBit(hook);
        }
    };
    if constexpr (requires { &T::FixedUpdate; }) {
        mark(ComponentHook::FixedUpdate, !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>);
    } else {
        mark(ComponentHook::FixedUpdate, true);
    }
    if constexpr (requires { &T::Update; }) {
        mark(ComponentHook::Update, !std::is_same_v<decltype(&T::Update), void (Component::*)()>);
    } else {
        mark(ComponentHook::Update, true);
    }
    if constexpr (requires { &T::LateUpdate; }) {
        mark(ComponentHook::LateUpdate, !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>);
    } else {
        mark(ComponentHook::LateUpdate, true);
    }
    if constexpr (requires { &T::OnGUI; }) {
        mark(ComponentHook::OnGUI, !std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>);
    } else {
        mark(ComponentHook::OnGUI, true);
    }
    return h;
}
} // namespace detail

// A named, tagged object of a scene with its transform and components. The world owns it; destroying it takes
// effect at the end of the frame and takes its children with it.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    int scene() const { return scene_; }

    void SetActive(bool on);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... A> T& AddComponent(A&&... args) {
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        T& ref = *c;
        c->hooks_ = detail::hooksOf<T>();
        Attach(std::move(c));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->Alive()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->Alive()) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (auto* t = GetComponent<T>()) {
            return t;
        }
        for (auto* c : transform_.Children()) {
            if (auto* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->Parent()) {
            if (auto* c = t->gameObject().GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // Calls the named method on every component of this object that has it; no receiver is required.
    void SendMessage(std::string_view method, MessageArg arg = {});
    // This object and every object below it.
    void BroadcastMessage(std::string_view method, MessageArg arg = {});

private:
    friend class World;
    friend class Component;
    void Attach(std::shared_ptr<Component> c);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        auto mine = GetComponents<T>();
        out.insert(out.end(), mine.begin(), mine.end());
        for (auto* c : transform_.Children()) {
            c->gameObject().CollectInChildren<T>(out, includeInactive);
        }
    }

    World* world_;
    Transform transform_;
    std::vector<std::shared_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    int scene_ = 0;
    std::uint64_t order_ = 0;
};

} // namespace hg::engine
