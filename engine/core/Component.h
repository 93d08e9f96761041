#pragma once

#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {

class GameObject;
class Transform;
class World;

// The per-frame hooks a component class may override; the world walks, for each, only the components
// whose class does.
enum class ComponentHook : std::uint8_t { FixedUpdate, Update, LateUpdate, OnGUI };
inline constexpr std::size_t kComponentHookCount = 4;
using ComponentHooks = std::uint8_t;
constexpr ComponentHooks hookBit(ComponentHook h) {
    return static_cast<ComponentHooks>(1u << static_cast<unsigned>(h));
}

// A behaviour on a game object. The engine calls, in this order: the constructor (field defaults), Awake once
// when its object is first active in the hierarchy, OnEnable/OnDisable as it starts and stops being active
// and enabled, Start once before its first Update, then every frame FixedUpdate, Update, LateUpdate and
// OnGUI. A component never calls another component's lifecycle methods.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The methods this class lets SendMessage and Invoke reach; see HG_METHODS().
    virtual const MethodTable& methodTable() const { return emptyMethodTable(); }

    GameObject& gameObject() const;
    Transform& transform() const;
    World& world() const;
    bool HasGameObject() const { return owner_ != nullptr; }

    bool enabled() const { return enabled_; }
    // Start has run (engine systems that step components at their own place of the frame ask).
    bool Started() const { return started_; }
    // Later components have larger numbers; the frame walks components in this order.
    std::uint64_t CreationOrder() const { return order_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;

    // Timed routines: run at once until the first wait, then resume in the frame's routine step. They end
    // when stopped, when the object is deactivated (and do not come back when it is activated again) or
    // destroyed.
    RoutineHandle StartRoutine(Routine r, std::string name = {});
    void StopRoutine(RoutineHandle h);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    int RunningRoutines() const;

    // Calls one of this class's own named methods after `seconds` of scaled time, never within this call.
    void Invoke(std::string_view method, float seconds);
    void InvokeRepeating(std::string_view method, float seconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    void SendMessage(std::string_view method, MessageArg arg = {});
    // Calls a named method of this component; false when its class has no such method.
    bool call(MethodId id, const MessageArg& arg = {}) {
        const MethodTable::Method* m = (methods_ ? *methods_ : methodTable()).find(id);
        if (!m) {
            return false;
        }
        (*m)(*this, arg);
        return true;
    }

    std::string typeName() const;

private:
    friend class World;
    friend class GameObject;

    struct RoutineSlot {
        unsigned long id = 0;
        std::string name;
        std::vector<Routine::Handle> stack; // innermost last; owned
        Routine::WaitKind wait = Routine::WaitKind::None;
        double due = 0;
        long minFrame = 0;
        bool stopped = false;
        bool running = false;
    };
    struct PendingInvoke {
        MethodId id;
        double due;
        long minFrame;
        float repeat; // < 0: once
        bool cancelled = false;
    };

    // Runs a slot from its current innermost routine until it waits or ends; false when it has ended.
    bool Advance(RoutineSlot& slot);
    void StepRoutines();
    void StepInvokes();
    void ScheduleAdded();
    bool HasSchedule() const { return !routines_.empty() || !invokes_.empty(); }
    void CleanFinished();
    void EndSchedule();
    static void DestroySlot(RoutineSlot& slot);

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;           // OnEnable ran and OnDisable has not yet
    bool scheduleListed_ = false;          // in the world's list of components with routines or delayed calls
    ComponentHooks hooks_ = 0;             // the per-frame hooks its class overrides
    bool objectActive_ = false;            // its object is active in the hierarchy (kept by the world)
    const MethodTable* methods_ = nullptr; // its class's table, looked up once it is on an object
    std::uint64_t order_ = 0;
    // Lists, so that a routine or call that starts another keeps its own entry where it is.
    std::list<RoutineSlot> routines_;
    std::list<PendingInvoke> invokes_;
    bool steppingInvokes_ = false;
    unsigned long nextRoutineId_ = 1;
};

} // namespace hg::engine
