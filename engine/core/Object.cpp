#include "engine/core/Object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

namespace hg::engine {

namespace {
std::atomic<std::uint64_t> gNextId{1};
}

Object::Object() : id_(gNextId++) {}

std::string demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string s = status == 0 && out ? out : name;
    std::free(out);
    // The game's names are what a log reader knows: drop the namespaces.
    auto pos = s.rfind("::");
    return pos == std::string::npos ? s : s.substr(pos + 2);
}

} // namespace hg::engine
