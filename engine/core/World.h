#pragma once

#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace hg::engine {

// Where each service runs within every step of the frame that calls services: lower places first, services
// of one place in the order they were made. This is the one table of them; a service names its place here.
enum class ServicePlace : int {
    Input = -100,       // the frame's keys, pointer and touches are read before anyone looks at them
    Ui = -90,           // the retained UI hands out this frame's pointer events and clicks
    ColliderDrag = -80, // a drag that started on a collider, once the UI has taken its pointer
    Ads = -50,          // the ad overlay, once the UI has handed out this frame's clicks
    Notices = -1,       // a notice for the player joins the immediate-mode GUI's pass before it closes
    Default = 0,        // tweens, the immediate-mode GUI, the render scene, the application
    Physics = 20,       // the physics step
    Navigation = 30,    // the navigation agents move
    Animation = 40,     // animation players pose their parts, once everything has moved
    Audio = 50,         // the mixer hears the frame's sounds
    Preferences = 100,  // the saved values are written last, after everything else has set them
};

// The running engine: every object of the loaded scenes, the frame loop, time, the log, random numbers,
// scenes and the services (input, audio, physics, rendering, preferences...). One world is current at a time;
// the static facades (Time, Debug, Random, Input, ...) read it.
//
// One frame (runFrame), in this order; nothing else decides what runs when:
//   1. Time advances: the clock ticks, Time's frame count, deltaTime (real time clamped to 1/3 s, times the
//      time scale) and the clocks move on.
//   2. Services' frameStart, by place: input is read, the UI and the collider drag see the pointer, the ads,
//      the navigation agents and the mixer take the frame.
//   3. Start of every component not yet started that is awake, enabled, on an active object and not about
//      to be destroyed, in creation order.
//   4. Fixed steps, as many as the scaled frame time holds (at most 200, after which the rest is dropped):
//      FixedUpdate of every started, enabled component on an active object, then services' fixedStep (the
//      physics step).
//   5. Start again, for the components the fixed steps made, so that each starts before its first Update.
//   6. Update of every started, enabled component on an active object, in creation order.
//   7. Timed routines and delayed calls that are due, component by component in creation order.
//   8. Services' afterUpdate, by place: tweens, the navigation agents, then animation (every animation
//      player, animator and timeline steps here, in creation order, so that the frame's Update and routines
//      have asked for their clips and LateUpdate sees this frame's pose).
//   9. LateUpdate, as Update.
//  10. Services' render.
//  11. The immediate-mode GUI pass: services' beginGui, OnGUI as Update (with this frame's pointer events),
//      services' endGui.
//  12. End of frame: pending destructions (delayed ones that are due join them; OnDisable, then OnDestroy),
//      then a pending scene load, then services' endFrame (the preferences are written last).
// Components made during a step wait for the next frame's walk of it. Each per-frame step visits only the
// components whose class has that hook, without taking a reference on them; removals happen at step 12.
class World {
public:
    explicit World(std::unique_ptr<Clock> clock = std::make_unique<FixedStepClock>());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    // Tells runs apart: a later world may sit at the address of an earlier one, its serial never repeats.
    std::uint64_t Serial() const { return serial_; }
    void MakeCurrent();

    // ---- objects ----
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Takes effect at the end of the frame; with a delay, after that many seconds of scaled time.
    void Destroy(GameObject& g, float delaySeconds = -1);
    void Destroy(Component& c, float delaySeconds = -1);
    GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab);
    void DontDestroyOnLoad(GameObject& g);

    // Active objects only; names and tags compared exactly.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // The first enabled T of the first active object that has one (an object whose first T is disabled is
    // passed over), objects in creation order.
    template <class T> T* FindObjectOfType() const {
        const GameObject* passed = nullptr;
        for (Component* c : OfType<T>()) {
            if (c->destroyed_ || c->owner_ == passed) {
                continue;
            }
            // The first live T of its object decides for the object.
            passed = c->owner_;
            if (!c->owner_->destroyed_ && c->owner_->activeInHierarchy_ && c->enabled_) {
                return CastTo<T>(c);
            }
        }
        return nullptr;
    }
    // Every enabled T on an active object, by object in creation order, then by component.
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : OfType<T>()) {
            if (!c->destroyed_ && c->enabled_ && !c->owner_->destroyed_ && c->owner_->activeInHierarchy_) {
                out.push_back(CastTo<T>(c));
            }
        }
        return out;
    }
    // Sends the message to every active object.
    void BroadcastToAll(std::string_view method, MessageArg arg = {});
    // Every live object, active or not, in creation order.
    const std::vector<std::shared_ptr<GameObject>>& Objects() const { return objects_; }

    // ---- building ----
    // While a build scope is open, new objects wait; when the outermost scope closes they are visited in
    // creation order and each gets Awake and OnEnable for its components before the next. Scene builders and
    // prefabs run inside one, so the fields they set are in place before Awake.
    class BuildScope {
    public:
        explicit BuildScope(World& w) : w_(w) { ++w_.buildDepth_; }
        ~BuildScope() { w_.CloseBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& w_;
    };

    // ---- the frame ----
    void RunFrame();
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrame();
        }
    }
    // Frames until the scaled clock has advanced by `seconds` (or `maxFrames` ran).
    void RunFor(double scaledSeconds, int maxFrames = 1'000'000);
    void quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    void Shutdown();

    TimeState& time() { return time_; }
    Log& log() { return log_; }
    RandomSource& random() { return random_; }
    SceneManager& scenes() { return scenes_; }
    Clock& clock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> c) { clock_ = std::move(c); }

    // ---- services ----
    template <class T> T& service() {
        auto it = services_.find(typeid(T));
        if (it != services_.end()) {
            return static_cast<T&>(*it->second);
        }
        std::unique_ptr<T> s;
        if constexpr (std::is_constructible_v<T, World&>) {
            s = std::make_unique<T>(*this);
        } else {
            s = std::make_unique<T>();
        }
        T& ref = *s;
        AddService(typeid(T), std::move(s));
        return ref;
    }
    template <class T> T* FindService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Installs a particular implementation (a real backend in place of the null one).
    template <class T> T& InstallService(std::unique_ptr<T> s) {
        T& ref = *s;
        AddService(typeid(T), std::move(s));
        return ref;
    }

    // ---- errors ----
    // Runs one component call; an exception is caught, logged with the component and the call, counted, and
    // passed to onError (a test turns it into a failure). The frame goes on.
    template <class F> bool Guard(const Component* c, std::string_view call, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            ReportError(c, call, e.what());
        } catch (...) {
            ReportError(c, call, "unknown exception");
        }
        return false;
    }
    void ReportError(const Component* c, std::string_view call, std::string_view what);
    std::function<void(const std::string&)> onError;
    int ErrorCount() const { return errorCount_; }

    // ---- engine internals ----
    void ComponentAttached(GameObject& g, std::shared_ptr<Component> c);
    // A component's first routine or delayed call: from now on the routine step visits it.
    void ScheduleAdded(Component& c);
    void ComponentEnabledChanged(Component& c);
    void ActiveSelfChanged(GameObject& g);
    void Reparented(GameObject& g);
    int SceneForNewObjects() const;
    bool Building() const { return buildDepth_ > 0; }
    void UnloadScene();

private:
    void AddService(std::type_index t, std::unique_ptr<Service> s);
    void CloseBuild();
    void RefreshActive(GameObject& g);
    void ActivateComponents(GameObject& g);
    // OnDisable if it had OnEnable, and its routines and delayed calls end.
    void DeactivateComponent(Component& c);
    void DeactivateComponents(GameObject& g);
    void Awaken(Component& c);
    void EnableComponent(Component& c);
    void AdvanceTime();
    void RunStarts();
    template <ComponentHook H> void RunHook(std::string_view call);
    void StepSchedules();
    void ProcessDestroys();
    void DestroyNow(GameObject& g);
    void MarkForDestroy(GameObject& g);
    void Compact();

    // The live components that are, or derive from, one class, ordered as the Find family returns them:
    // by object in creation order, then by component. Made on the first question about the class, then kept
    // up to date as components come and go.
    struct TypeBucket {
        bool (*matches)(const Component&);
        std::vector<Component*> members;
    };
    template <class T> const std::vector<Component*>& OfType() const {
        auto it = typeIndex_.find(typeid(T));
        if (it == typeIndex_.end()) {
            it = typeIndex_
                     .emplace(typeid(T), MakeBucket([](const Component& c) {
                                  return dynamic_cast<const T*>(&c) != nullptr;
                              }))
                     .first;
        }
        return it->second.members;
    }
    template <class T> static T* CastTo(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    TypeBucket MakeBucket(bool (*matches)(const Component&)) const;
    static void InsertInFindOrder(std::vector<Component*>& list, Component* c);

    std::unique_ptr<Clock> clock_;
    TimeState time_;
    Log log_;
    RandomSource random_;
    SceneManager scenes_;

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<std::shared_ptr<Component>> components_;
    // Per hook, the components whose class overrides it, in creation order.
    std::vector<Component*> hookLists_[kComponentHookCount];
    // Components awake and not yet started, in creation order; the cursor is the start step's place.
    std::vector<Component*> unstarted_;
    std::size_t* startingCursor_ = nullptr;
    // Components with routines or delayed calls, in creation order; the cursor is the routine step's place.
    std::vector<Component*> scheduled_;
    std::size_t scheduleCursor_ = 0;
    bool steppingSchedules_ = false;
    mutable std::unordered_map<std::type_index, TypeBucket> typeIndex_;
    // Destroyed since the last compact, which takes them out of the lists above.
    std::vector<Component*> deadComponents_;
    std::vector<GameObject*> deadObjects_;
    std::vector<std::weak_ptr<GameObject>> pendingBuild_;
    std::vector<std::weak_ptr<GameObject>> pendingDestroy_;
    std::vector<std::weak_ptr<Component>> pendingComponentDestroy_;
    struct Delayed {
        std::weak_ptr<Object> target;
        double due;
    };
    std::vector<Delayed> delayedDestroy_;
    bool needsCompact_ = false;

    std::map<std::type_index, std::unique_ptr<Service>> services_;
    template <class F> void EachService(F&& f);
    std::vector<Service*> serviceOrder_;
    // A destroyed object's memory goes at the end of its frame: handles (Ref) read it as gone, a plain
    // pointer kept past it is a fault that the sanitizer build reports.

    int buildDepth_ = 0;
    double fixedAccumulator_ = 0;
    double lastReal_ = -1;
    std::uint64_t nextOrder_ = 1;
    int errorCount_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    std::uint64_t serial_ = 0;
};

} // namespace hg::engine
