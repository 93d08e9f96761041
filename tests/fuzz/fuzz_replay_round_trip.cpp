// Recordings, both ways: any text the reader takes is written back as a recording that reads the same, and
// any recording the game could write (arbitrary keys, names, summary and floats) reads back as it was.
#include "app/ReplayFile.h"
#include "support/ReplayCompare.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using hg::app::ReplayFile;
using Type = hg::engine::InputEvent::Type;

// Three checks that build on each other: the written text must parse, the parsed recording must
// match the original, and writing it again must give the same text, character for character. Each
// failure prints the text and aborts or just aborts, which is how libFuzzer learns of a failing
// input and keeps it.
void mustReadBack(const ReplayFile& r, const char* what) {
    const std::string text = r.Serialize();
    std::string error;
    const auto again = ReplayFile::Parse(text, "written", error);
    if (!again) {
        std::fprintf(stderr, "%s: the written recording does not read: %s\n---\n%s---\n", what, error.c_str(),
                     text.c_str());
        std::abort();
    }
    if (const std::string diff = hg::test::replayDifference(r, *again); !diff.empty()) {
        std::fprintf(stderr, "%s: read back differently: %s\n---\n%s---\n", what, diff.c_str(), text.c_str());
        std::abort();
    }
    if (again->Serialize() != text) {
        std::fprintf(stderr, "%s: written twice, the texts differ\n", what);
        std::abort();
    }
}

// Drawn as 32 raw bits, since a range of floats would leave out NaN and the infinities: 0x80000000
// becomes -0 and 0x7FC00000 a NaN.
float anyFloat(FuzzedDataProvider& in) {
    // Every bit pattern: infinities, NaN, subnormals and -0 included.
    return std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
}

// Keeps to what the game could write: names that are not empty, frames in order, and fields that
// fit the type of event. Input that runs out yields empty strings and zero counts, so even an
// empty input gives a recording, with build "main", platform "android" and no events.
ReplayFile anyRecording(FuzzedDataProvider& in) {
    ReplayFile r;
    r.seed = in.ConsumeIntegral<unsigned long long>();
    // The build and platform are checked names on the command line, never empty.
    r.build = in.ConsumeRandomLengthString(16);
    if (r.build.empty()) {
        r.build = "main";
    }
    r.platform = in.ConsumeRandomLengthString(16);
    if (r.platform.empty()) {
        r.platform = "android";
    }
    r.scene = in.ConsumeRandomLengthString(16);
    r.stage = in.ConsumeIntegralInRange(0, 3);
    r.development = in.ConsumeBool();
    const int prefs = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < prefs; ++i) {
        ReplayFile::Pref p;
        p.key = in.ConsumeRandomLengthString(24);
        p.isInt = in.ConsumeBool();
        if (p.isInt) {
            p.intValue = in.ConsumeIntegral<int>();
        } else {
            p.floatValue = anyFloat(in);
        }
        r.prefs.push_back(std::move(p));
    }
    long frame = 0;
    const int events = in.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < events; ++i) {
        ReplayFile::Event e;
        // Steps of 0 or more keep the frames in order and let events share one: steps 5, 0, 7 give
        // frames 5, 5, 12. Twelve events reach 12000 at most, so nothing overflows.
        frame += in.ConsumeIntegralInRange(0, 1000);
        e.frame = frame;
        // TouchEnded is the upper bound here; a type numbered after it would not be generated
        // until this line changes.
        const auto t = static_cast<Type>(in.ConsumeIntegralInRange(0, static_cast<int>(Type::TouchEnded)));
        e.event.type = t;
        if (t == Type::KeyDown || t == Type::KeyUp) {
            e.event.key = in.ConsumeRandomLengthString(16);
        } else {
            // A braced list is evaluated left to right, so x is drawn before y and an input
            // replays identically.
            e.event.position = {anyFloat(in), anyFloat(in)};
            if (t == Type::PointerDown || t == Type::PointerUp) {
                e.event.button = in.ConsumeIntegral<int>();
            } else if (t != Type::PointerMove) {
                e.event.fingerId = in.ConsumeIntegral<int>();
            }
        }
        r.events.push_back(std::move(e));
    }
    r.endFrame = frame + in.ConsumeIntegralInRange(0, 1000);
    r.exitCode = in.ConsumeIntegral<int>();
    r.summary = in.ConsumeRandomLengthString(64);
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    // Parse must either give a recording or fill in the error; failing silently counts as a bug.
    if (const auto read = ReplayFile::Parse(text, "fuzz", error)) {
        mustReadBack(*read, "a recording read from text");
    } else if (error.empty()) {
        std::fprintf(stderr, "a recording that does not read says nothing\n");
        std::abort();
    }
    // The same bytes now drive the builder, so one input tests both directions.
    FuzzedDataProvider in(data, size);
    mustReadBack(anyRecording(in), "a recording built from the input");
    return 0;
}
