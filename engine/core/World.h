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
#include <typeindex>
#include <vector>

namespace hg::engine {

// The running engine: every object of the loaded scenes, the frame loop, time, the log, random numbers,
// scenes and the services (input, audio, physics, rendering, preferences...). One world is current at a time;
// the static facades (Time, Debug, Random, Input, ...) read it.
class World {
public:
    explicit World(std::unique_ptr<Clock> clock = std::make_unique<FixedStepClock>());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* currentOrNull();
    // Tells runs apart: a later world may sit at the address of an earlier one, its serial never repeats.
    std::uint64_t serial() const { return serial_; }
    void makeCurrent();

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
    template <class T> T* FindObjectOfType() const {
        for (auto& g : objects_) {
            if (g->alive() && g->activeInHierarchy()) {
                if (auto* t = g->GetComponent<T>(); t && t->enabled()) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& g : objects_) {
            if (g->alive() && g->activeInHierarchy()) {
                for (auto* t : g->GetComponents<T>()) {
                    if (t->enabled()) {
                        out.push_back(t);
                    }
                }
            }
        }
        return out;
    }
    // Sends the message to every active object.
    void BroadcastToAll(std::string_view method, MessageArg arg = {});
    // Every live object, active or not, in creation order.
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

    // ---- building ----
    // While a build scope is open, new objects wait; when the outermost scope closes they are visited in
    // creation order and each gets Awake and OnEnable for its components before the next. Scene builders and
    // prefabs run inside one, so the fields they set are in place before Awake.
    class BuildScope {
    public:
        explicit BuildScope(World& w) : w_(w) { ++w_.buildDepth_; }
        ~BuildScope() { w_.closeBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& w_;
    };

    // ---- the frame ----
    void runFrame();
    void step(int frames) {
        for (int i = 0; i < frames; ++i) {
            runFrame();
        }
    }
    // Frames until the scaled clock has advanced by `seconds` (or `maxFrames` ran).
    void runFor(double scaledSeconds, int maxFrames = 1'000'000);
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void shutdown();

    TimeState& time() { return time_; }
    Log& log() { return log_; }
    RandomSource& random() { return random_; }
    SceneManager& scenes() { return scenes_; }
    Clock& clock() { return *clock_; }
    void setClock(std::unique_ptr<Clock> c) { clock_ = std::move(c); }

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
        addService(typeid(T), std::move(s));
        return ref;
    }
    template <class T> T* findService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // Installs a particular implementation (a real backend in place of the null one).
    template <class T> T& installService(std::unique_ptr<T> s) {
        T& ref = *s;
        addService(typeid(T), std::move(s));
        return ref;
    }

    // ---- errors ----
    // Runs one component call; an exception is caught, logged with the component and the call, counted, and
    // passed to onError (a test turns it into a failure). The frame goes on.
    template <class F> bool guard(const Component* c, std::string_view call, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            reportError(c, call, e.what());
        } catch (...) {
            reportError(c, call, "unknown exception");
        }
        return false;
    }
    void reportError(const Component* c, std::string_view call, std::string_view what);
    std::function<void(const std::string&)> onError;
    int errorCount() const { return errorCount_; }

    // ---- engine internals ----
    void componentAttached(GameObject& g, std::shared_ptr<Component> c);
    void componentEnabledChanged(Component& c);
    void activeSelfChanged(GameObject& g);
    void reparented(GameObject& g);
    int sceneForNewObjects() const;
    bool building() const { return buildDepth_ > 0; }
    void unloadScene();

private:
    void addService(std::type_index t, std::unique_ptr<Service> s);
    void closeBuild();
    void refreshActive(GameObject& g);
    void activateComponents(GameObject& g);
    // OnDisable if it had OnEnable, and its routines and delayed calls end.
    void deactivateComponent(Component& c);
    void deactivateComponents(GameObject& g);
    void enableComponent(Component& c);
    void advanceTime();
    void runStarts();
    template <class F> void forEachActive(const char* call, F&& f);
    void stepSchedules();
    void processDestroys();
    void destroyNow(GameObject& g);
    void markForDestroy(GameObject& g);
    void compact();

    std::unique_ptr<Clock> clock_;
    TimeState time_;
    Log log_;
    RandomSource random_;
    SceneManager scenes_;

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<std::shared_ptr<Component>> components_;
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
    // A hook may create a service; the walk goes over a copy so that the list can grow under it.
    std::vector<Service*> servicesSnapshot() const { return serviceOrder_; }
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
