#include "engine/core/World.h"

#include "engine/core/WorldLocal.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hg::engine {

namespace {
World* gCurrent = nullptr;
}

ServicePlace Service::place() const {
    return ServicePlace::Default;
}

World::World(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), scenes_(*this) {
    static std::uint64_t lastSerial = 0;
    serial_ = ++lastSerial;
    gCurrent = this;
}

World::~World() {
    shutdown();
    // Components may call into the world while they go; keep it current until they have.
    gCurrent = this;
    for (auto& c : components_) {
        c->endSchedule();
    }
    for (auto& list : hookLists_) {
        list.clear();
    }
    unstarted_.clear();
    scheduled_.clear();
    typeIndex_.clear();
    deadComponents_.clear();
    deadObjects_.clear();
    objects_.clear();
    components_.clear();
    // The world's own values (a kept hub) go while every service still stands.
    if (auto* locals = findService<WorldLocals>()) {
        locals->release();
    }
    services_.clear();
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

World& World::current() {
    if (!gCurrent) {
        throw MissingReferenceError("no engine world is running");
    }
    return *gCurrent;
}
World* World::currentOrNull() {
    return gCurrent;
}
void World::makeCurrent() {
    gCurrent = this;
}

void World::shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    eachService([](Service& s) { s.shutdown(); });
}

void World::addService(std::type_index t, std::unique_ptr<Service> s) {
    Service* raw = s.get();
    if (auto it = services_.find(t); it != services_.end()) {
        std::erase(serviceOrder_, it->second.get());
    }
    services_[t] = std::move(s);
    serviceOrder_.push_back(raw);
    std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                     [](Service* a, Service* b) { return a->place() < b->place(); });
}

void World::reportError(const Component* c, std::string_view call, std::string_view what) {
    ++errorCount_;
    std::string msg;
    if (c) {
        msg = fmt::format("Error in {}.{} on '{}': {}", c->typeName(), call,
                          c->hasGameObject() ? c->gameObject().name : std::string("<destroyed>"), what);
    } else {
        msg = fmt::format("Error in {}: {}", call, what);
    }
    log_.write(msg);
    if (onError) {
        onError(msg);
    }
}

void reportListenerError(const char* what) {
    if (auto* w = World::currentOrNull()) {
        w->reportError(nullptr, "event listener", what);
    }
}

// ---------------------------------------------------------------- objects

int World::sceneForNewObjects() const {
    return scenes_.activeSceneId();
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    auto g = std::make_shared<GameObject>(*this, std::move(name));
    g->order_ = nextOrder_++;
    g->scene_ = parent ? parent->gameObject().scene() : sceneForNewObjects();
    objects_.push_back(g);
    if (buildDepth_ > 0) {
        pendingBuild_.push_back(g);
    }
    if (parent) {
        g->transform_.parent_ = parent;
        parent->children_.push_back(&g->transform_);
        g->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    }
    return *g;
}

void World::componentAttached(GameObject& g, std::shared_ptr<Component> c) {
    c->order_ = nextOrder_++;
    Component* raw = c.get();
    for (std::size_t h = 0; h < kComponentHookCount; ++h) {
        if (raw->hooks_ & hookBit(static_cast<ComponentHook>(h))) {
            hookLists_[h].push_back(raw);
        }
    }
    for (auto& [type, bucket] : typeIndex_) {
        if (bucket.matches(*raw)) {
            insertInFindOrder(bucket.members, raw);
        }
    }
    components_.push_back(c);
    if (buildDepth_ > 0) {
        pendingBuild_.push_back(std::static_pointer_cast<GameObject>(g.shared_from_this()));
    } else if (g.activeInHierarchy_) {
        if (!c->awoken_) {
            awaken(*c);
        }
        enableComponent(*c);
    }
}

void World::awaken(Component& c) {
    c.awoken_ = true;
    // Only an awake component can start: from now on the start step visits it, in creation order.
    auto at = std::upper_bound(unstarted_.begin(), unstarted_.end(), c.order_,
                               [](std::uint64_t order, const Component* x) { return order < x->order_; });
    const auto index = static_cast<std::size_t>(at - unstarted_.begin());
    unstarted_.insert(at, &c);
    if (startingCursor_ && index <= *startingCursor_) {
        ++*startingCursor_;
    }
    guard(&c, "Awake", [&c] { c.Awake(); });
}

void World::enableComponent(Component& c) {
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.owner_ && c.owner_->activeInHierarchy_) {
        c.enabledCalled_ = true;
        guard(&c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void World::componentEnabledChanged(Component& c) {
    if (!c.owner_ || !c.owner_->activeInHierarchy_ || c.destroyed_) {
        return;
    }
    if (buildDepth_ > 0 && c.enabled_) {
        pendingBuild_.push_back(std::static_pointer_cast<GameObject>(c.owner_->shared_from_this()));
        return;
    }
    if (c.enabled_) {
        if (!c.awoken_) {
            awaken(c);
        }
        enableComponent(c);
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        guard(&c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::activeSelfChanged(GameObject& g) {
    refreshActive(g);
}

void World::reparented(GameObject& g) {
    // A child follows its new root's scene, so that it is unloaded (or kept) with it.
    auto& root = g.transform().root().gameObject();
    std::vector<Transform*> stack{&g.transform()};
    while (!stack.empty()) {
        auto* t = stack.back();
        stack.pop_back();
        t->gameObject().scene_ = root.scene_;
        stack.insert(stack.end(), t->children().begin(), t->children().end());
    }
    refreshActive(g);
}

// Recomputes activeInHierarchy below g once, and sends the activation calls that follow from a change.
void World::refreshActive(GameObject& g) {
    const bool parentActive = !g.transform_.parent_ || g.transform_.parent_->gameObject().activeInHierarchy_;
    const bool now = parentActive && g.activeSelf_;
    if (now != g.activeInHierarchy_) {
        g.activeInHierarchy_ = now;
        for (auto& c : g.components_) {
            c->objectActive_ = now;
        }
        if (now) {
            activateComponents(g);
        } else {
            deactivateComponents(g);
        }
    }
    auto children = g.transform_.children_;
    for (auto* c : children) {
        refreshActive(c->gameObject());
    }
}

void World::activateComponents(GameObject& g) {
    if (g.destroyed_) {
        return;
    }
    if (buildDepth_ > 0) {
        // Woken when the build closes, in the order the build touched them.
        pendingBuild_.push_back(std::static_pointer_cast<GameObject>(g.shared_from_this()));
        return;
    }
    auto comps = g.components_;
    for (auto& c : comps) {
        if (!g.activeInHierarchy_) {
            return; // an Awake or OnEnable turned it off again
        }
        if (c->destroyed_) {
            continue;
        }
        if (!c->awoken_) {
            awaken(*c);
        }
        enableComponent(*c);
    }
}

void World::deactivateComponent(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        guard(&c, "OnDisable", [&] { c.OnDisable(); });
    }
    c.endSchedule();
}

void World::deactivateComponents(GameObject& g) {
    auto comps = g.components_;
    for (auto& c : comps) {
        deactivateComponent(*c);
    }
}

void World::closeBuild() {
    if (--buildDepth_ > 0) {
        return;
    }
    auto batch = std::move(pendingBuild_);
    pendingBuild_.clear();
    for (auto& w : batch) {
        if (auto g = w.lock(); g && !g->destroyed_ && g->activeInHierarchy_) {
            activateComponents(*g);
        }
    }
}

void World::Destroy(GameObject& g, float delay) {
    if (delay > 0) {
        delayedDestroy_.push_back({g.shared_from_this(), time_.time + delay});
        return;
    }
    if (!g.pendingDestroy_) {
        g.pendingDestroy_ = true;
        pendingDestroy_.push_back(std::static_pointer_cast<GameObject>(g.shared_from_this()));
    }
}

void World::Destroy(Component& c, float delay) {
    if (delay > 0) {
        delayedDestroy_.push_back({c.shared_from_this(), time_.time + delay});
        return;
    }
    pendingComponentDestroy_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
}

GameObject& World::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    if (!prefab.build) {
        throw MissingReferenceError("the template to spawn is not set");
    }
    BuildScope scope(*this);
    GameObject& root = prefab.build(*this);
    root.name = prefab.name + "(Clone)";
    if (parent) {
        root.transform().SetParent(parent, false);
    }
    root.transform().setPosition(position);
    root.transform().setRotation(rotation);
    return root;
}

GameObject& World::Instantiate(const Prefab& prefab) {
    return Instantiate(prefab, glm::vec3(0), glm::quat(1, 0, 0, 0));
}

void World::DontDestroyOnLoad(GameObject& g) {
    // Only a root can be kept; keeping a child keeps its whole tree.
    auto& root = g.transform().root().gameObject();
    root.scene_ = SceneManager::kPersistentScene;
    reparented(root);
}

GameObject* World::Find(std::string_view name) const {
    for (auto& g : objects_) {
        if (!g->destroyed_ && g->activeInHierarchy_ && g->name == name) {
            return g.get();
        }
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& g : objects_) {
        if (!g->destroyed_ && g->activeInHierarchy_ && g->tag == tag) {
            return g.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& g : objects_) {
        if (!g->destroyed_ && g->activeInHierarchy_ && g->tag == tag) {
            out.push_back(g.get());
        }
    }
    return out;
}

void World::BroadcastToAll(std::string_view method, MessageArg arg) {
    const MethodId id = internMethod(method);
    const size_t n = objects_.size();
    for (size_t i = 0; i < n; ++i) {
        auto g = objects_[i];
        if (g->destroyed_ || !g->activeInHierarchy_) {
            continue;
        }
        auto comps = g->components_;
        for (auto& c : comps) {
            if (!c->destroyed_) {
                guard(c.get(), method, [&] { c->call(id, arg); });
            }
        }
    }
}

// ---------------------------------------------------------------- finding by type

void World::insertInFindOrder(std::vector<Component*>& list, Component* c) {
    // By object, then by component; both numbers grow with creation, so a new component mostly goes last.
    auto before = [](const Component* a, const Component* b) {
        return a->owner_->order_ != b->owner_->order_ ? a->owner_->order_ < b->owner_->order_
                                                      : a->order_ < b->order_;
    };
    list.insert(std::upper_bound(list.begin(), list.end(), c, before), c);
}

World::TypeBucket World::makeBucket(bool (*matches)(const Component&)) const {
    TypeBucket b{matches, {}};
    for (const auto& c : components_) {
        if (!c->destroyed_ && c->owner_ && matches(*c)) {
            insertInFindOrder(b.members, c.get());
        }
    }
    return b;
}

// ---------------------------------------------------------------- the frame

void World::advanceTime() {
    clock_->tick();
    const double now = clock_->now();
    double real = lastReal_ < 0 ? 0.0 : now - lastReal_;
    if (lastReal_ < 0 && dynamic_cast<FixedStepClock*>(clock_.get())) {
        real = static_cast<FixedStepClock*>(clock_.get())->step();
    }
    lastReal_ = now;
    real = std::max(0.0, real);
    time_.frameCount += 1;
    time_.unscaledDeltaTime = static_cast<float>(real);
    time_.unscaledTime += real;
    time_.realtimeSinceStartup = now;
    const float clamped = std::min(static_cast<float>(real), TimeState::kMaxDeltaTime);
    time_.deltaTime = clamped * std::max(0.0f, time_.timeScale);
    time_.time += time_.deltaTime;
    log_.setStamp(time_.frameCount, time_.time);
}

template <ComponentHook H> void World::runHook(std::string_view call) {
    // New components wait for the next frame; removals only happen at the end of the frame.
    auto& list = hookLists_[static_cast<std::size_t>(H)];
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->started_ && c->enabled_ && c->objectActive_ && !c->destroyed_) {
            guard(c, call, [c] {
                if constexpr (H == ComponentHook::FixedUpdate) {
                    c->FixedUpdate();
                } else if constexpr (H == ComponentHook::Update) {
                    c->Update();
                } else if constexpr (H == ComponentHook::LateUpdate) {
                    c->LateUpdate();
                } else {
                    c->OnGUI();
                }
            });
        }
    }
}

void World::runStarts() {
    // Components made during the step wait for the next one, as in the other steps.
    const std::uint64_t newer = nextOrder_;
    std::size_t cursor = 0;
    startingCursor_ = &cursor;
    bool startedAny = false;
    for (; cursor < unstarted_.size(); ++cursor) {
        Component* c = unstarted_[cursor];
        if (c->order_ >= newer) {
            break;
        }
        // An object destroyed before its first frame (a duplicate removing itself in Awake) never gets one.
        if (!c->started_ && c->enabled_ && c->objectActive_ && !c->destroyed_ &&
            !c->owner_->pendingDestroy_) {
            c->started_ = true;
            startedAny = true;
            guard(c, "Start", [c] { c->Start(); });
        }
    }
    startingCursor_ = nullptr;
    if (startedAny) {
        std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
    }
}

void World::scheduleAdded(Component& c) {
    c.scheduleListed_ = true;
    auto at = std::upper_bound(scheduled_.begin(), scheduled_.end(), c.order_,
                               [](std::uint64_t order, const Component* x) { return order < x->order_; });
    const auto index = static_cast<std::size_t>(at - scheduled_.begin());
    scheduled_.insert(at, &c);
    // One made during the routine step behind its place keeps the place on the component it was on.
    if (steppingSchedules_ && index <= scheduleCursor_) {
        ++scheduleCursor_;
    }
}

void World::stepSchedules() {
    // Components made during the step wait for the next frame, as in the other steps.
    const std::uint64_t newer = nextOrder_;
    steppingSchedules_ = true;
    for (scheduleCursor_ = 0; scheduleCursor_ < scheduled_.size(); ++scheduleCursor_) {
        Component* c = scheduled_[scheduleCursor_];
        if (c->order_ >= newer) {
            break;
        }
        if (!c->destroyed_ && c->objectActive_ && c->hasSchedule()) {
            c->stepRoutines();
            c->stepInvokes();
        }
    }
    steppingSchedules_ = false;
    std::erase_if(scheduled_, [](Component* c) {
        if (c->destroyed_ || !c->hasSchedule()) {
            c->scheduleListed_ = false;
            return true;
        }
        return false;
    });
}

template <class F> void World::eachService(F&& f) {
    // A hook may make a service; the walk goes over the list as it was, so that it can grow under it.
    std::array<Service*, 32> fixed{};
    std::vector<Service*> more;
    Service** list = fixed.data();
    const std::size_t n = serviceOrder_.size();
    if (n > fixed.size()) {
        more = serviceOrder_;
        list = more.data();
    } else {
        std::copy(serviceOrder_.begin(), serviceOrder_.end(), fixed.begin());
    }
    for (std::size_t i = 0; i < n; ++i) {
        f(*list[i]);
    }
}

// The steps are numbered as in the frame written down in World.h; nothing else decides what runs when.
void World::runFrame() {
    makeCurrent();
    advanceTime();                                   // 1
    eachService([](Service& s) { s.frameStart(); }); // 2
    runStarts();                                     // 3

    fixedAccumulator_ += time_.deltaTime; // 4
    const float fixedDt = std::max(time_.fixedDeltaTime, 1e-5f);
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= fixedDt && steps < 200) {
        time_.inFixedStep = true;
        runHook<ComponentHook::FixedUpdate>("FixedUpdate");
        eachService([fixedDt](Service& s) { s.fixedStep(fixedDt); });
        time_.inFixedStep = false;
        fixedAccumulator_ -= fixedDt;
        ++steps;
    }
    if (steps == 200) {
        fixedAccumulator_ = 0;
    }

    runStarts();                                      // 5
    runHook<ComponentHook::Update>("Update");         // 6
    stepSchedules();                                  // 7
    eachService([](Service& s) { s.afterUpdate(); }); // 8
    runHook<ComponentHook::LateUpdate>("LateUpdate"); // 9
    eachService([](Service& s) { s.render(); });      // 10

    eachService([](Service& s) { s.beginGui(); }); // 11
    runHook<ComponentHook::OnGUI>("OnGUI");
    eachService([](Service& s) { s.endGui(); });

    processDestroys(); // 12
    scenes_.endOfFrame();
    eachService([](Service& s) { s.endFrame(); });
}

void World::runFor(double seconds, int maxFrames) {
    const double end = time_.time + seconds;
    for (int i = 0; i < maxFrames && time_.time + 1e-9 < end && !quitRequested_; ++i) {
        runFrame();
    }
}

void World::markForDestroy(GameObject& g) {
    if (!g.pendingDestroy_) {
        g.pendingDestroy_ = true;
        pendingDestroy_.push_back(std::static_pointer_cast<GameObject>(g.shared_from_this()));
    }
}

void World::destroyNow(GameObject& g) {
    if (g.destroyed_) {
        return;
    }
    // Children go first, so that nothing below a destroyed object outlives it.
    auto children = g.transform_.children_;
    for (auto* c : children) {
        destroyNow(c->gameObject());
    }
    auto comps = g.components_;
    deactivateComponents(g);
    for (auto& c : comps) {
        if (!c->destroyed_ && c->awoken_) {
            guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
        }
        if (!c->destroyed_) {
            deadComponents_.push_back(c.get());
        }
        c->destroyed_ = true;
    }
    g.destroyed_ = true;
    deadObjects_.push_back(&g);
    if (auto* p = g.transform_.parent_) {
        std::erase(p->children_, &g.transform_);
        g.transform_.parent_ = nullptr;
    }
    needsCompact_ = true;
}

void World::processDestroys() {
    // Delayed destructions that are due join this frame's.
    for (auto& d : delayedDestroy_) {
        if (d.due <= time_.time + 1e-9) {
            if (auto o = d.target.lock(); o && o->alive()) {
                if (auto* g = dynamic_cast<GameObject*>(o.get())) {
                    markForDestroy(*g);
                } else if (dynamic_cast<Component*>(o.get())) {
                    pendingComponentDestroy_.push_back(std::static_pointer_cast<Component>(o));
                }
            }
            d.target.reset();
        }
    }
    std::erase_if(delayedDestroy_, [](const Delayed& d) { return d.target.expired(); });

    // OnDestroy may destroy more; go until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& w : comps) {
            if (auto c = w.lock(); c && !c->destroyed_) {
                deactivateComponent(*c);
                if (c->awoken_) {
                    guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
                }
                c->destroyed_ = true;
                deadComponents_.push_back(c.get());
                needsCompact_ = true;
            }
        }
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& w : objs) {
            if (auto g = w.lock()) {
                destroyNow(*g);
            }
        }
    }
    compact();
}

void World::compact() {
    if (!needsCompact_) {
        return;
    }
    needsCompact_ = false;
    // The lists are taken through by address against the few destroyed since the last time, so that the
    // many live entries are never looked into.
    auto settle = [](auto& v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    settle(deadComponents_);
    settle(deadObjects_);
    auto gone = [this](const Component* c) {
        return std::binary_search(deadComponents_.begin(), deadComponents_.end(), c);
    };
    for (auto& list : hookLists_) {
        std::erase_if(list, gone);
    }
    std::erase_if(unstarted_, gone);
    std::erase_if(scheduled_, gone);
    for (auto& [type, bucket] : typeIndex_) {
        std::erase_if(bucket.members, gone);
    }
    // Their objects, read while the components are still held here.
    std::vector<const GameObject*> owners;
    for (const Component* c : deadComponents_) {
        if (c->owner_) {
            owners.push_back(c->owner_);
        }
    }
    settle(owners);
    std::erase_if(components_, [&](const std::shared_ptr<Component>& c) { return gone(c.get()); });
    // A destroyed component has no object any more, even while a kept reference holds its memory.
    auto release = [](const std::shared_ptr<Component>& c) {
        if (c->destroyed_) {
            c->owner_ = nullptr;
            return true;
        }
        return false;
    };
    for (auto& g : objects_) {
        if (std::binary_search(owners.begin(), owners.end(), g.get())) {
            std::erase_if(g->components_, release);
        }
    }
    std::erase_if(objects_, [this](const std::shared_ptr<GameObject>& g) {
        return std::binary_search(deadObjects_.begin(), deadObjects_.end(), g.get());
    });
    deadComponents_.clear();
    deadObjects_.clear();
}

void World::unloadScene() {
    for (auto& g : objects_) {
        if (g->scene_ != SceneManager::kPersistentScene && !g->transform_.parent_) {
            markForDestroy(*g);
        }
    }
    processDestroys();
    eachService([](Service& s) { s.sceneUnloaded(); });
}

} // namespace hg::engine
