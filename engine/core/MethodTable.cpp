#include "engine/core/MethodTable.h"

#include "engine/core/Component.h"

#include <deque>
#include <mutex>

namespace hg::engine {

namespace {
struct Interner {
    std::unordered_map<std::string, MethodId> ids;
    std::deque<std::string> names;
    std::mutex m;
};
Interner& interner() {
    static Interner i;
    return i;
}
} // namespace

MethodId internMethod(std::string_view name) {
    auto& in = interner();
    std::lock_guard lock(in.m);
    auto it = in.ids.find(std::string(name));
    if (it != in.ids.end()) {
        return it->second;
    }
    auto id = static_cast<MethodId>(in.names.size());
    in.names.emplace_back(name);
    in.ids.emplace(in.names.back(), id);
    return id;
}

const std::string& methodName(MethodId id) {
    auto& in = interner();
    std::lock_guard lock(in.m);
    return in.names.at(id);
}

const MethodTable& emptyMethodTable() {
    static const MethodTable t;
    return t;
}

void detail::startRoutineOn(Component& c, Routine r, const std::string& name) {
    c.startRoutine(std::move(r), name);
}

} // namespace hg::engine
