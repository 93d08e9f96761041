/*
 * Implements a component's link to its object and its two kinds of timed work: routines, which are
 * stacks of coroutines, and delayed calls to named methods. Starting either puts the component on
 * the world's schedule list; StepRoutines and StepInvokes then run what is due. Routines and calls
 * may start, stop or cancel others, themselves included, while a step is walking the lists.
 * Entries are therefore marked first and erased only when nothing is executing in them.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <typeinfo>

namespace hg::engine {

namespace {
// Frame times are floats summed into a double clock: a wait that is due exactly on a frame may read a few
// microseconds short of it. Without this slack it would resume a frame late.
constexpr double kDueSlack = 1e-5;
} // namespace

Component::~Component() {
    // The slots hold bare coroutine handles, which do not free their frames by themselves.
    for (auto& s : routines_) {
        DestroySlot(s);
    }
}

GameObject& Component::gameObject() const {
    if (!owner_) {
        throw MissingReferenceError(typeName() + " has no game object any more");
    }
    return *owner_;
}

Transform& Component::transform() const {
    return gameObject().transform();
}
World& Component::world() const {
    return gameObject().world();
}

std::string Component::typeName() const {
    // Names the derived class, because typeid on a polymorphic object looks at its dynamic type.
    return demangle(typeid(*this).name());
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) {
        return;
    }
    enabled_ = on;
    // Before the component is on an object only the flag changes, and there is no world to tell.
    if (owner_) {
        owner_->world().ComponentEnabledChanged(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

// ---------------------------------------------------------------- routines

void Component::ScheduleAdded() {
    if (!scheduleListed_ && owner_) {
        owner_->world().ScheduleAdded(*this);
    }
}

void Component::DestroySlot(RoutineSlot& slot) {
    // Innermost first, since a child routine may refer to things in its caller's frame.
    for (auto it = slot.stack.rbegin(); it != slot.stack.rend(); ++it) {
        // A child still in the promise was asked for but not yet moved to the stack by Advance, so
        // nothing else would free it.
        if (it->promise().child) {
            it->promise().child.destroy();
            it->promise().child = {};
        }
        it->destroy();
    }
    slot.stack.clear();
}

RoutineHandle Component::StartRoutine(Routine r, std::string name) {
    if (!r.Valid()) {
        return {};
    }
    // The component's own enabled flag is not asked: a disabled component on an active object can
    // start routines.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        Debug::Log(fmt::format("Routine {} of {} could not be started: its object is inactive",
                               name.empty() ? std::string("<unnamed>") : name, typeName()));
        return {};
    }
    routines_.push_back(RoutineSlot{});
    RoutineSlot& slot = routines_.back();
    slot.id = nextRoutineId_++;
    slot.name = std::move(name);
    slot.stack.push_back(r.Release());
    // Taken now because CleanFinished may erase the slot. A routine that ends at once still
    // returns this handle, which then matches nothing.
    const RoutineHandle h{slot.id};
    // Listed before the first run, because Advance may throw and skip whatever follows it.
    ScheduleAdded();
    // It runs at once until its first wait; an error in that part belongs to the call that started it.
    const bool more = Advance(slot);
    if (!more) {
        CleanFinished();
    }
    return h;
}

bool Component::Advance(RoutineSlot& slot) {
    auto& world = owner_->world();
    const TimeState& t = world.time();
    slot.running = true;
    std::exception_ptr error;
    bool more = true;
    while (true) {
        if (slot.stopped || slot.stack.empty()) {
            more = false;
            break;
        }
        auto h = slot.stack.back();
        h.resume();
        // The routine may have stopped itself, or been stopped by something it called. Its frames
        // stay on the stack for CleanFinished to destroy.
        if (slot.stopped) {
            more = false;
            break;
        }
        auto& p = h.promise();
        if (h.done()) {
            error = p.error;
            h.destroy();
            slot.stack.pop_back();
            // An error ends the whole slot: the calling routines further up the stack are not
            // resumed, and the error is rethrown below once the slot's state is settled.
            if (error || slot.stack.empty()) {
                more = false;
                break;
            }
            continue; // the caller goes on at once
        }
        if (p.wait == Routine::WaitKind::Child) {
            // Moves ownership from the promise to the stack, so that the child's frame is
            // destroyed once.
            slot.stack.push_back(std::exchange(p.child, {}));
            p.wait = Routine::WaitKind::None;
            continue; // the child runs at once
        }
        slot.wait = p.wait;
        // Even a wait of 0 seconds lasts until the next frame, which also keeps a routine started
        // during StepRoutines from resuming in the same walk.
        slot.minFrame = t.frameCount + 1;
        if (p.wait == Routine::WaitKind::Scaled) {
            slot.due = t.time + p.seconds;
        } else if (p.wait == Routine::WaitKind::Realtime) {
            slot.due = t.realtimeSinceStartup + p.seconds;
        }
        break;
    }
    slot.running = false;
    if (!more) {
        slot.stopped = true;
    }
    if (error) {
        std::rethrow_exception(error);
    }
    return more;
}

void Component::StepRoutines() {
    auto& world = owner_->world();
    const TimeState& t = world.time();
    for (auto& slot : routines_) {
        if (slot.stopped || !owner_ || !owner_->activeInHierarchy() || destroyed_) {
            continue;
        }
        if (t.frameCount < slot.minFrame) {
            continue;
        }
        // With a due time of 2.5, a clock reading 2.499995 is close enough. Waits of other kinds
        // have no due time and resume as soon as minFrame allows.
        const bool due = slot.wait == Routine::WaitKind::Scaled ? t.time + kDueSlack >= slot.due
                         : slot.wait == Routine::WaitKind::Realtime
                             ? t.realtimeSinceStartup + kDueSlack >= slot.due
                             : true;
        if (due) {
            const std::string call = slot.name.empty() ? "routine" : "routine " + slot.name;
            world.Guard(this, call, [&] { Advance(slot); });
        }
    }
    CleanFinished();
}

void Component::CleanFinished() {
    for (auto it = routines_.begin(); it != routines_.end();) {
        // A coroutine may be destroyed only while suspended, so a routine that stops itself keeps
        // its slot until Advance has returned.
        if (it->stopped && !it->running) {
            DestroySlot(*it);
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
}

void Component::StopRoutine(RoutineHandle h) {
    for (auto& s : routines_) {
        if (s.id == h.id) {
            s.stopped = true;
        }
    }
    CleanFinished();
}

void Component::StopRoutine(std::string_view name) {
    // Stops every routine of that name; an empty name matches the unnamed ones.
    for (auto& s : routines_) {
        if (s.name == name) {
            s.stopped = true;
        }
    }
    CleanFinished();
}

void Component::StopAllRoutines() {
    for (auto& s : routines_) {
        s.stopped = true;
    }
    CleanFinished();
}

int Component::RunningRoutines() const {
    int n = 0;
    for (auto& s : routines_) {
        n += s.stopped ? 0 : 1;
    }
    return n;
}

void Component::EndSchedule() {
    StopAllRoutines();
    // Clearing the list during StepInvokes would destroy the entry its loop stands on, so the
    // entries are only marked and StepInvokes removes them afterwards.
    if (steppingInvokes_) {
        for (auto& i : invokes_) {
            i.cancelled = true;
        }
    } else {
        invokes_.clear();
    }
}

// ---------------------------------------------------------------- calls by name

void Component::Invoke(std::string_view method, float seconds) {
    // A negative repeat rate means a single call.
    InvokeRepeating(method, seconds, -1.0f);
}

void Component::InvokeRepeating(std::string_view method, float seconds, float repeatRate) {
    const MethodId id = internMethod(method);
    if (!methodTable().find(id)) {
        Debug::Log(fmt::format("Trying to Invoke method: {}.{} couldn't be called.", typeName(), method));
        return;
    }
    if (!owner_ || !owner_->activeInHierarchy()) {
        return;
    }
    const TimeState& t = owner_->world().time();
    // A negative delay counts as 0, and minFrame holds the call back to the next frame at the
    // earliest.
    invokes_.push_back({id, t.time + std::max(0.0f, seconds), t.frameCount + 1, repeatRate});
    ScheduleAdded();
}

void Component::CancelInvoke() {
    // Only marks the entries, which makes this usable from inside an invoked method; IsInvoking
    // ignores marked ones.
    for (auto& i : invokes_) {
        i.cancelled = true;
    }
}

void Component::CancelInvoke(std::string_view method) {
    const MethodId id = internMethod(method);
    for (auto& i : invokes_) {
        if (i.id == id) {
            i.cancelled = true;
        }
    }
}

bool Component::IsInvoking() const {
    return std::any_of(invokes_.begin(), invokes_.end(), [](const PendingInvoke& i) { return !i.cancelled; });
}

bool Component::IsInvoking(std::string_view method) const {
    const MethodId id = internMethod(method);
    for (auto& i : invokes_) {
        if (i.id == id && !i.cancelled) {
            return true;
        }
    }
    return false;
}

void Component::StepInvokes() {
    auto& world = owner_->world();
    const TimeState& t = world.time();
    steppingInvokes_ = true;
    for (auto& inv : invokes_) {
        if (inv.cancelled || t.frameCount < inv.minFrame || t.time + kDueSlack < inv.due) {
            continue;
        }
        // An earlier call in this loop may have deactivated or destroyed the object. Leaving by
        // break still reaches the cleanup below.
        if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
            break;
        }
        if (inv.repeat >= 0) {
            // Counted from the previous due time, so lateness does not add up: due at 1.0 with a
            // rate of 0.5 but called at 1.02, it is next due at 1.5. Together with minFrame, a
            // rate of 0 gives one call per frame.
            inv.due += std::max(inv.repeat, 1e-4f);
            inv.minFrame = t.frameCount + 1;
        } else {
            // Marked before the call, so the method sees itself as no longer pending and can
            // invoke itself anew.
            inv.cancelled = true;
        }
        const MethodId id = inv.id;
        world.Guard(this, methodName(id), [&] { call(id); });
    }
    steppingInvokes_ = false;
    invokes_.remove_if([](const PendingInvoke& i) { return i.cancelled; });
}

void Component::SendMessage(std::string_view method, MessageArg arg) {
    gameObject().SendMessage(method, std::move(arg));
}

} // namespace hg::engine
