// Scenario files as they enter: any text gives either steps the runner can use as they stand or a
// message for each mistake, never a crash and never a value the runner cannot hold.
#include "app/Scenario.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void broken(const hg::app::ScenarioStep& st, const char* why) {
    std::fprintf(stderr, "step '%s' on line %d: %s\n", st.Source().c_str(), st.line, why);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kind = hg::app::ScenarioStep::Kind;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const hg::app::Scenario sc = hg::app::Scenario::Parse(text, "fuzz");
    for (const auto& e : sc.errors) {
        if (e.rfind("fuzz:", 0) != 0) {
            std::fprintf(stderr, "a message without its place: %s\n", e.c_str());
            std::abort();
        }
    }
    for (const auto& st : sc.steps) {
        if (!std::isfinite(st.seconds) || st.seconds < 0) {
            broken(st, "its time is not a number of seconds, 0 or more");
        }
        if (!std::isfinite(st.point.x) || !std::isfinite(st.point.y)) {
            broken(st, "its point is not on any screen");
        }
        if (st.kind == Kind::ExpectFov && !(std::fabs(st.value) <= FLT_MAX)) {
            broken(st, "its field of view is out of range for a camera");
        }
        if (st.kind == Kind::ExpectPref) {
            // What a preference can hold: an int, or a finite float.
            if (st.integer ? !(st.value >= INT_MIN && st.value <= INT_MAX)
                           : !(std::fabs(st.value) <= FLT_MAX)) {
                broken(st, "its value is out of range for a preference");
            }
        }
    }
    return 0;
}
