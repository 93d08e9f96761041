/*
 * Owns the game objects, components and services, and runs them through the frame in one fixed
 * order. Objects and components draw their order numbers from one growing counter, and the working
 * lists follow those numbers. The lists for hooks, starts, schedules and type lookup hold plain
 * pointers into objects owned elsewhere. Destruction is therefore done in two stages: requests are
 * collected, and at the end of the frame ProcessDestroys sends the last calls, marks the targets
 * and lets Compact remove them from the lists. While a build scope is open, activation is queued
 * too, and CloseBuild wakes the finished objects.
 */
#include "engine/core/World.h"

#include "engine/core/WorldLocal.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hg::engine {

namespace {
// The world behind World::Current(). The last one constructed or made current holds the place, and
// RunFrame claims it anew at each frame.
World* gCurrent = nullptr;
}

ServicePlace Service::place() const {
    return ServicePlace::Default;
}

World::World(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), scenes_(*this) {
    // Counts up across worlds from 1, so a later world can be told from an earlier one even at the
    // same address.
    static std::uint64_t lastSerial = 0;
    serial_ = ++lastSerial;
    gCurrent = this;
}

World::~World() {
    Shutdown();
    // Components may call into the world while they go; keep it current until they have.
    gCurrent = this;
    // Schedules end while the components and their objects are still whole, because a suspended
    // routine may hold locals that refer to them.
    for (auto& c : components_) {
        c->EndSchedule();
    }
    // The lists of plain pointers are emptied before the owners below, so that none of them points
    // at freed memory while destructors run.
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
    if (auto* locals = FindService<WorldLocals>()) {
        locals->Release();
    }
    services_.clear();
    // Clears the place only if this world still holds it. Another world that is still alive
    // becomes current again with its next RunFrame or MakeCurrent.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

World& World::Current() {
    if (!gCurrent) {
        throw MissingReferenceError("no engine world is running");
    }
    return *gCurrent;
}
World* World::CurrentOrNull() {
    return gCurrent;
}
void World::MakeCurrent() {
    gCurrent = this;
}

void World::Shutdown() {
    if (shutDown_) {
        return;
    }
    // Set before the hooks run, so that a hook which calls Shutdown returns at once; the
    // destructor's call likewise does nothing after an explicit one.
    shutDown_ = true;
    EachService([](Service& s) { s.Shutdown(); });
}

void World::AddService(std::type_index t, std::unique_ptr<Service> s) {
    Service* raw = s.get();
    if (auto it = services_.find(t); it != services_.end()) {
        // When a type is registered again, the old pointer must leave the order first, because the
        // assignment below destroys the old service.
        std::erase(serviceOrder_, it->second.get());
    }
    services_[t] = std::move(s);
    serviceOrder_.push_back(raw);
    // A stable sort keeps services with the same place in the order in which they were added.
    std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                     [](Service* a, Service* b) { return a->place() < b->place(); });
}

// Counts the error, logs it and passes the same text to onError if one is set. Without a component
// the message names only the call. A component whose object has been cleared away is shown as
// '<destroyed>'.
void World::ReportError(const Component* c, std::string_view call, std::string_view what) {
    ++errorCount_;
    std::string msg;
    if (c) {
        msg = fmt::format("Error in {}.{} on '{}': {}", c->typeName(), call,
                          c->HasGameObject() ? c->gameObject().name : std::string("<destroyed>"), what);
    } else {
        msg = fmt::format("Error in {}: {}", call, what);
    }
    log_.Write(msg);
    if (onError) {
        onError(msg);
    }
}

// An error raised when no world is current is dropped, since there is no log to take it.
void reportListenerError(const char* what) {
    if (auto* w = World::CurrentOrNull()) {
        w->ReportError(nullptr, "event listener", what);
    }
}

// ---------------------------------------------------------------- objects

int World::SceneForNewObjects() const {
    return scenes_.ActiveSceneId();
}

// The world owns the object; callers get a plain reference. A child takes its scene and activity
// from the parent. The links are set directly instead of through SetParent, as a new object has no
// children or components that would need refreshing.
GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    auto g = std::make_shared<GameObject>(*this, std::move(name));
    g->order_ = nextOrder_++;
    g->scene_ = parent ? parent->gameObject().scene() : SceneForNewObjects();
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

// Registers the component in the hook lists its hooks_ bits name and in the type buckets that
// already exist. On an active object outside a build, Awake and OnEnable run before this returns.
void World::ComponentAttached(GameObject& g, std::shared_ptr<Component> c) {
    c->order_ = nextOrder_++;
    Component* raw = c.get();
    for (std::size_t h = 0; h < kComponentHookCount; ++h) {
        if (raw->hooks_ & hookBit(static_cast<ComponentHook>(h))) {
            hookLists_[h].push_back(raw);
        }
    }
    for (auto& [type, bucket] : typeIndex_) {
        if (bucket.matches(*raw)) {
            InsertInFindOrder(bucket.members, raw);
        }
    }
    components_.push_back(c);
    // During a build the owner is queued instead, perhaps several times; the awoken_ and
    // enabledCalled_ flags make the repeats harmless.
    if (buildDepth_ > 0) {
        pendingBuild_.push_back(std::static_pointer_cast<GameObject>(g.shared_from_this()));
    } else if (g.activeInHierarchy_) {
        if (!c->awoken_) {
            Awaken(*c);
        }
        EnableComponent(*c);
    }
}

void World::Awaken(Component& c) {
    // Set before the call, so that an Awake which switches its own object off and on does not run
    // a second time.
    c.awoken_ = true;
    // Only an awake component can start: from now on the start step visits it, in creation order.
    auto at = std::upper_bound(unstarted_.begin(), unstarted_.end(), c.order_,
                               [](std::uint64_t order, const Component* x) { return order < x->order_; });
    const auto index = static_cast<std::size_t>(at - unstarted_.begin());
    unstarted_.insert(at, &c);
    // An Awake can run inside the start step. An entry inserted at or before the cursor pushes the
    // current component one place on, so the cursor follows: at cursor 2, an insert at index 1
    // moves it to 3. Without this the current component would be visited again.
    if (startingCursor_ && index <= *startingCursor_) {
        ++*startingCursor_;
    }
    Guard(&c, "Awake", [&c] { c.Awake(); });
}

// Checks the whole state again because the Awake just before may have disabled or deactivated the
// component. enabledCalled_ pairs the calls: OnDisable is sent only after an OnEnable, and no
// second OnEnable comes in between.
void World::EnableComponent(Component& c) {
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.owner_ && c.owner_->activeInHierarchy_) {
        c.enabledCalled_ = true;
        Guard(&c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void World::ComponentEnabledChanged(Component& c) {
    // On an inactive object only the flag matters for now; ActivateComponents reads it when the
    // object becomes active.
    if (!c.owner_ || !c.owner_->activeInHierarchy_ || c.destroyed_) {
        return;
    }
    if (buildDepth_ > 0 && c.enabled_) {
        pendingBuild_.push_back(std::static_pointer_cast<GameObject>(c.owner_->shared_from_this()));
        return;
    }
    if (c.enabled_) {
        if (!c.awoken_) {
            Awaken(c);
        }
        // Disabling, below, sends OnDisable but leaves routines and invokes running; they end when
        // the object is deactivated or the component destroyed.
        EnableComponent(c);
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        Guard(&c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::ActiveSelfChanged(GameObject& g) {
    RefreshActive(g);
}

void World::Reparented(GameObject& g) {
    // A child follows its new root's scene, so that it is unloaded (or kept) with it.
    auto& root = g.transform().Root().gameObject();
    // Walks the whole subtree, g included, with its own stack. An object that has become a root is
    // its own root here and so keeps its scene.
    std::vector<Transform*> stack{&g.transform()};
    while (!stack.empty()) {
        auto* t = stack.back();
        stack.pop_back();
        t->gameObject().scene_ = root.scene_;
        stack.insert(stack.end(), t->Children().begin(), t->Children().end());
    }
    RefreshActive(g);
}

// Recomputes activeInHierarchy below g once, and sends the activation calls that follow from a change.
void World::RefreshActive(GameObject& g) {
    // A root counts as having an active parent, so its own switch alone decides.
    const bool parentActive = !g.transform_.parent_ || g.transform_.parent_->gameObject().activeInHierarchy_;
    const bool now = parentActive && g.activeSelf_;
    if (now != g.activeInHierarchy_) {
        // Both flags change before the calls go out, so that Awake, OnEnable and OnDisable already
        // see the new state.
        g.activeInHierarchy_ = now;
        for (auto& c : g.components_) {
            c->objectActive_ = now;
        }
        if (now) {
            ActivateComponents(g);
        } else {
            DeactivateComponents(g);
        }
    }
    // A copy, because the calls may add, move or remove children. A child that was moved away
    // meanwhile still comes out right, since its activity is worked out from its present parent.
    auto children = g.transform_.children_;
    for (auto* c : children) {
        RefreshActive(c->gameObject());
    }
}

void World::ActivateComponents(GameObject& g) {
    if (g.destroyed_) {
        return;
    }
    if (buildDepth_ > 0) {
        // Woken when the build closes, in the order the build touched them.
        pendingBuild_.push_back(std::static_pointer_cast<GameObject>(g.shared_from_this()));
        return;
    }
    // Also a copy: an Awake may attach components, which would upset a walk over the live list.
    // Those are woken by ComponentAttached and need no visit here.
    auto comps = g.components_;
    for (auto& c : comps) {
        if (!g.activeInHierarchy_) {
            return; // an Awake or OnEnable turned it off again
        }
        if (c->destroyed_) {
            continue;
        }
        if (!c->awoken_) {
            Awaken(*c);
        }
        EnableComponent(*c);
    }
}

// The schedule is ended after OnDisable, so that a routine started in OnDisable is ended too.
void World::DeactivateComponent(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        Guard(&c, "OnDisable", [&] { c.OnDisable(); });
    }
    c.EndSchedule();
}

void World::DeactivateComponents(GameObject& g) {
    auto comps = g.components_;
    for (auto& c : comps) {
        DeactivateComponent(*c);
    }
}

// Scopes can nest, as when one template spawns another; only the outermost wakes the objects.
void World::CloseBuild() {
    if (--buildDepth_ > 0) {
        return;
    }
    // The batch is taken out first, because an Awake may open and close a build of its own that
    // fills pendingBuild_ again. Entries are weak, and those gone, destroyed or inactive by now
    // are skipped.
    auto batch = std::move(pendingBuild_);
    pendingBuild_.clear();
    for (auto& w : batch) {
        if (auto g = w.lock(); g && !g->destroyed_ && g->activeInHierarchy_) {
            ActivateComponents(*g);
        }
    }
}

// A delay is measured in scaled game time, so it stands still while the time scale is 0. Without
// one, the object stays alive until ProcessDestroys at the end of the frame, and repeated requests
// count once.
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
    // Repeated requests are not filtered here; ProcessDestroys skips a component that is already
    // destroyed.
    pendingComponentDestroy_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
}

GameObject& World::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    if (!prefab.build) {
        throw MissingReferenceError("the template to spawn is not set");
    }
    // The scope spans the naming, parenting and placing below, so that Awake sees the finished
    // object. Inside an outer build the waking waits for that one.
    BuildScope scope(*this);
    GameObject& root = prefab.build(*this);
    root.name = prefab.name + "(Clone)";
    if (parent) {
        // The pose is set right afterwards in world space, so keeping the old one would be wasted
        // work. Position and rotation must follow the parenting, or they would be taken as local
        // values.
        root.transform().SetParent(parent, false);
    }
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    return root;
}

GameObject& World::Instantiate(const Prefab& prefab) {
    return Instantiate(prefab, glm::vec3(0), glm::quat(1, 0, 0, 0));
}

void World::DontDestroyOnLoad(GameObject& g) {
    // Only a root can be kept; keeping a child keeps its whole tree.
    auto& root = g.transform().Root().gameObject();
    root.scene_ = SceneManager::kPersistentScene;
    Reparented(root);
}

// Returns the first match in creation order. An object waiting for destruction is still found
// until the end of the frame.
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
    // Uses an index up to the old count, because a receiver may create objects and make the vector
    // move its storage; the new ones do not get the message. Disabled components do get it.
    for (size_t i = 0; i < n; ++i) {
        auto g = objects_[i];
        if (g->destroyed_ || !g->activeInHierarchy_) {
            continue;
        }
        auto comps = g->components_;
        for (auto& c : comps) {
            if (!c->destroyed_) {
                Guard(c.get(), method, [&] { c->call(id, arg); });
            }
        }
    }
}

// ---------------------------------------------------------------- finding by type

void World::InsertInFindOrder(std::vector<Component*>& list, Component* c) {
    // By object, then by component; both numbers grow with creation, so a new component mostly goes last.
    auto before = [](const Component* a, const Component* b) {
        // A component added late still sorts with its object: number 9 on object 5 comes before
        // number 8 on object 7.
        return a->owner_->order_ != b->owner_->order_ ? a->owner_->order_ < b->owner_->order_
                                                      : a->order_ < b->order_;
    };
    list.insert(std::upper_bound(list.begin(), list.end(), c, before), c);
}

// Fills a new bucket by one pass over the living components. From then on ComponentAttached adds
// to it and Compact removes from it.
World::TypeBucket World::MakeBucket(bool (*matches)(const Component&)) const {
    TypeBucket b{matches, {}};
    for (const auto& c : components_) {
        if (!c->destroyed_ && c->owner_ && matches(*c)) {
            InsertInFindOrder(b.members, c.get());
        }
    }
    return b;
}

// ---------------------------------------------------------------- the frame

void World::AdvanceTime() {
    clock_->tick();
    const double now = clock_->Now();
    // A negative lastReal_ means no frame has run yet, so there is no interval to measure. A
    // fixed-step clock supplies its step instead of 0, so that its first frame is as long as the
    // others.
    double real = lastReal_ < 0 ? 0.0 : now - lastReal_;
    if (lastReal_ < 0 && dynamic_cast<FixedStepClock*>(clock_.get())) {
        real = static_cast<FixedStepClock*>(clock_.get())->step();
    }
    lastReal_ = now;
    // A clock that goes backwards counts as no time passed.
    real = std::max(0.0, real);
    time_.frameCount += 1;
    time_.unscaledDeltaTime = static_cast<float>(real);
    time_.unscaledTime += real;
    time_.realtimeSinceStartup = now;
    // After a one-second hitch at scale 1, deltaTime is a third of a second while
    // unscaledDeltaTime is still 1, so game time falls behind instead of leaping.
    const float clamped = std::min(static_cast<float>(real), TimeState::kMaxDeltaTime);
    time_.deltaTime = clamped * std::max(0.0f, time_.timeScale);
    time_.time += time_.deltaTime;
    log_.SetStamp(time_.frameCount, time_.time);
}

template <ComponentHook H> void World::RunHook(std::string_view call) {
    // New components wait for the next frame; removals only happen at the end of the frame.
    auto& list = hookLists_[static_cast<std::size_t>(H)];
    // The count is fixed and entries are read by index, because a hook may attach components and
    // make the list move its storage.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Tested at the moment of the call, so a component switched off by an earlier one in the
        // same step is skipped. One made in Update has no LateUpdate this frame, as its Start has
        // not run.
        if (c->started_ && c->enabled_ && c->objectActive_ && !c->destroyed_) {
            Guard(c, call, [c] {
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

void World::RunStarts() {
    // Components made during the step wait for the next one, as in the other steps.
    const std::uint64_t newer = nextOrder_;
    std::size_t cursor = 0;
    // Lends the local cursor to Awaken, which moves it when it inserts into the list being walked.
    startingCursor_ = &cursor;
    bool startedAny = false;
    for (; cursor < unstarted_.size(); ++cursor) {
        Component* c = unstarted_[cursor];
        // The list is sorted by order number, so the first newer entry ends the step. If
        // nextOrder_ was 10 at the beginning, component 9 may start now and component 10 waits.
        if (c->order_ >= newer) {
            break;
        }
        // An object destroyed before its first frame (a duplicate removing itself in Awake) never gets one.
        if (!c->started_ && c->enabled_ && c->objectActive_ && !c->destroyed_ &&
            !c->owner_->pendingDestroy_) {
            // Set before the call, so a Start that fails is not tried again. A disabled or
            // inactive component is passed over and stays listed until a later start step finds it
            // ready.
            c->started_ = true;
            startedAny = true;
            Guard(c, "Start", [c] { c->Start(); });
        }
    }
    // Must be cleared before returning, since it points at a local variable.
    startingCursor_ = nullptr;
    if (startedAny) {
        std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
    }
}

// Keeps the list in creation order whatever the order of scheduling. It inserts without searching
// for the component, so it must be called for one that is not listed yet; scheduleListed_ records
// that.
void World::ScheduleAdded(Component& c) {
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

void World::StepSchedules() {
    // Components made during the step wait for the next frame, as in the other steps.
    const std::uint64_t newer = nextOrder_;
    steppingSchedules_ = true;
    for (scheduleCursor_ = 0; scheduleCursor_ < scheduled_.size(); ++scheduleCursor_) {
        Component* c = scheduled_[scheduleCursor_];
        if (c->order_ >= newer) {
            break;
        }
        // enabled_ is left out on purpose of the same rule as above: disabling a component does
        // not stop its routines.
        if (!c->destroyed_ && c->objectActive_ && c->HasSchedule()) {
            c->StepRoutines();
            c->StepInvokes();
        }
    }
    steppingSchedules_ = false;
    // Finished entries leave after the walk, so that the indexes hold during it. Clearing the flag
    // lets the component be listed again later.
    std::erase_if(scheduled_, [](Component* c) {
        if (c->destroyed_ || !c->HasSchedule()) {
            c->scheduleListed_ = false;
            return true;
        }
        return false;
    });
}

template <class F> void World::EachService(F&& f) {
    // A hook may make a service; the walk goes over the list as it was, so that it can grow under it.
    std::array<Service*, 32> fixed{};
    std::vector<Service*> more;
    Service** list = fixed.data();
    const std::size_t n = serviceOrder_.size();
    // Up to 32 services fit in the local array, which spares an allocation at the several walks of
    // each frame; more go to the heap.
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
void World::RunFrame() {
    MakeCurrent();
    AdvanceTime();                                   // 1
    EachService([](Service& s) { s.FrameStart(); }); // 2
    RunStarts();                                     // 3

    // Fixed steps are paid for out of saved-up scaled time: a deltaTime of 0.05 with a step of
    // 0.02 runs two steps and leaves 0.01 for the next frame.
    fixedAccumulator_ += time_.deltaTime; // 4
    // A zero or negative setting would keep the loop from using up the time, so the step has a
    // floor.
    const float fixedDt = std::max(time_.fixedDeltaTime, 1e-5f);
    int steps = 0;
    // The small tolerance lets a sum that rounding left just short of a full step still count as
    // one.
    while (fixedAccumulator_ + 1e-9 >= fixedDt && steps < 200) {
        time_.inFixedStep = true;
        RunHook<ComponentHook::FixedUpdate>("FixedUpdate");
        EachService([fixedDt](Service& s) { s.FixedStep(fixedDt); });
        time_.inFixedStep = false;
        fixedAccumulator_ -= fixedDt;
        ++steps;
    }
    // At the limit the remaining time is dropped; carried over, it would make the next frames just
    // as slow.
    if (steps == 200) {
        fixedAccumulator_ = 0;
    }

    // Runs a second time so that components made during the first start step or the fixed steps
    // get their Start before this frame's Update.
    RunStarts();                                      // 5
    RunHook<ComponentHook::Update>("Update");         // 6
    StepSchedules();                                  // 7
    EachService([](Service& s) { s.AfterUpdate(); }); // 8
    RunHook<ComponentHook::LateUpdate>("LateUpdate"); // 9
    EachService([](Service& s) { s.render(); });      // 10

    EachService([](Service& s) { s.BeginGui(); }); // 11
    RunHook<ComponentHook::OnGUI>("OnGUI");
    EachService([](Service& s) { s.EndGui(); });

    // Destructions requested in this frame finish before a scene switch, and the services'
    // EndFrame comes after it, so they already see the new scene.
    ProcessDestroys(); // 12
    scenes_.EndOfFrame();
    EachService([](Service& s) { s.EndFrame(); });
}

// Measures scaled game time. At a time scale of 0 the end is not reached, and maxFrames or a quit
// request stops the loop.
void World::RunFor(double seconds, int maxFrames) {
    const double end = time_.time + seconds;
    for (int i = 0; i < maxFrames && time_.time + 1e-9 < end && !quitRequested_; ++i) {
        RunFrame();
    }
}

void World::MarkForDestroy(GameObject& g) {
    if (!g.pendingDestroy_) {
        g.pendingDestroy_ = true;
        pendingDestroy_.push_back(std::static_pointer_cast<GameObject>(g.shared_from_this()));
    }
}

void World::DestroyNow(GameObject& g) {
    if (g.destroyed_) {
        return;
    }
    // Children go first, so that nothing below a destroyed object outlives it.
    auto children = g.transform_.children_;
    for (auto* c : children) {
        DestroyNow(c->gameObject());
    }
    // Copied because the calls below may change the component list. A component destroyed earlier
    // gets no second OnDestroy, and one that was not woken gets none at all.
    auto comps = g.components_;
    DeactivateComponents(g);
    for (auto& c : comps) {
        if (!c->destroyed_ && c->awoken_) {
            Guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
        }
        if (!c->destroyed_) {
            deadComponents_.push_back(c.get());
        }
        c->destroyed_ = true;
    }
    g.destroyed_ = true;
    // Marked and unlinked now, but objects_ still holds it, so pointers taken during this step
    // stay valid until Compact.
    deadObjects_.push_back(&g);
    if (auto* p = g.transform_.parent_) {
        std::erase(p->children_, &g.transform_);
        g.transform_.parent_ = nullptr;
    }
    needsCompact_ = true;
}

void World::ProcessDestroys() {
    // Delayed destructions that are due join this frame's.
    for (auto& d : delayedDestroy_) {
        // Due times are compared with the time of this frame, with a small tolerance for rounding:
        // a request made at 1.5 with a delay of 0.5 runs in the first frame that reaches 2.0.
        if (d.due <= time_.time + 1e-9) {
            if (auto o = d.target.lock(); o && o->Alive()) {
                if (auto* g = dynamic_cast<GameObject*>(o.get())) {
                    MarkForDestroy(*g);
                } else if (dynamic_cast<Component*>(o.get())) {
                    pendingComponentDestroy_.push_back(std::static_pointer_cast<Component>(o));
                }
            }
            // An emptied target looks like one that has died by itself, so the one sweep below
            // removes both.
            d.target.reset();
        }
    }
    std::erase_if(delayedDestroy_, [](const Delayed& d) { return d.target.expired(); });

    // OnDestroy may destroy more; go until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // The batch is moved out because OnDestroy may add requests; those form the next round. In
        // a round, components go before objects.
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& w : comps) {
            if (auto c = w.lock(); c && !c->destroyed_) {
                DeactivateComponent(*c);
                if (c->awoken_) {
                    Guard(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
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
                DestroyNow(*g);
            }
        }
    }
    // Runs once after the last round, since the rounds above still work with the marked entries.
    Compact();
}

void World::Compact() {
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
    // Sorting is what allows the binary searches below; both lists must be settled before them.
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
    // Gathers the objects that lose a component, so that the pass over objects_ opens only those
    // component lists.
    for (const Component* c : deadComponents_) {
        if (c->owner_) {
            owners.push_back(c->owner_);
        }
    }
    settle(owners);
    // This drops the world's share. The object's own list still holds the component, so release
    // can read it and clear its owner_ afterwards.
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
    // Goes last: the destroyed objects' component lists have been released by now, so a component
    // kept from outside does not point at a freed object.
    std::erase_if(objects_, [this](const std::shared_ptr<GameObject>& g) {
        return std::binary_search(deadObjects_.begin(), deadObjects_.end(), g.get());
    });
    deadComponents_.clear();
    deadObjects_.clear();
}

// Marks only roots, as DestroyNow takes the children along and Reparented gives a whole tree the
// scene of its root. Trees kept by DontDestroyOnLoad carry the persistent scene and are passed
// over.
void World::UnloadScene() {
    for (auto& g : objects_) {
        if (g->scene_ != SceneManager::kPersistentScene && !g->transform_.parent_) {
            MarkForDestroy(*g);
        }
    }
    ProcessDestroys();
    // By now the old objects have had their OnDestroy and left the lists, so services can drop
    // what they kept for that scene.
    EachService([](Service& s) { s.SceneUnloaded(); });
}

} // namespace hg::engine
